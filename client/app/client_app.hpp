#pragma once

#include <memory>

#include "client/app/client_settings.hpp"
#include "engine/gfx/app/app.hpp"

namespace corvanta {

// Everything the running client owns beside the scene: preferences (saved shortly after each
// change), device, transport, the session part of the scene with its views, and the inputs
// of the picture loaders.
class ClientApp {
public:
    ClientApp(engine::gfx::AppContext& context, ClientSettings settings);
    ~ClientApp();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace corvanta
