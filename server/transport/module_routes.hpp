#pragma once

#include <memory>

#include "server/app/server_app.hpp"
#include "server/transport/game_endpoint.hpp"

namespace corvanta::server {

// The endpoint options with the modules' HTTP paths and configuration keys of `app` filled in.
EndpointOptions WithModuleRoutes(EndpointOptions options, ServerApp& app);
// The same for an app built once the socket listens: both routes run on the logic loop, which
// starts only after `app` is set.
EndpointOptions WithModuleRoutes(EndpointOptions options, const std::unique_ptr<ServerApp>& app);

}  // namespace corvanta::server
