#pragma once

#include <memory>

#include "client/app/client_settings.hpp"
#include "engine/gfx/app/app.hpp"

namespace corvanta {

// Everything the running client owns beside the scene: preferences, device, transport, and
// the session part of the scene with its views.
class ClientApp {
public:
    ClientApp(engine::gfx::AppContext& context, ClientSettings settings);
    ~ClientApp();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace corvanta
