#pragma once

#include <memory>
#include <optional>

#include "client/app/client_settings.hpp"
#include "engine/gfx/app/app.hpp"

namespace corvanta {

// Everything the running client owns beside the scene: preferences (saved shortly after each
// change), device, transport, the session part of the scene with its views, and the inputs
// of the picture loaders. It must go before the engine: its scene goes with it.
class ClientApp : public engine::gfx::RunningApp {
  public:
    ClientApp(engine::gfx::AppContext& context, ClientSettings settings);
    ~ClientApp() override;

    // The headless player's verdict when it plays, else `status`.
    int ExitCode(int status) const override;

    // None without the headless player; otherwise 0 when every game finished, and non-zero
    // (the reason on standard error) when it got stuck or the run ended first.
    std::optional<int> autoplayVerdict() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace corvanta
