#pragma once

#include "server/app/server_app.hpp"
#include "server/transport/game_endpoint.hpp"

namespace corvanta::server {

// The endpoint options with the modules' HTTP paths and configuration keys of `app` filled in.
EndpointOptions WithModuleRoutes(EndpointOptions options, ServerApp& app);

}  // namespace corvanta::server
