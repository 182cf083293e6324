/*
 * Points the endpoint's two hooks at the app's modules, looking the modules up again on each call.
 */
#include "server/transport/module_routes.hpp"

#include "server/services/game_adapters.hpp"

namespace corvanta::server {

EndpointOptions WithModuleRoutes(EndpointOptions options, ServerApp& app) {
    options.liveConfig = [&app] { return ModulesOf(app.modules).ConfigFields(); };
    options.httpModules = [&app](const wire::HttpServerRequest& request) {
        return ModulesOf(app.modules).HandleHttp(request);
    };
    return options;
}

// Captures the pointer by reference and follows it only when a hook runs, so it may still be null
// here. The unique_ptr itself must outlive the returned options.
EndpointOptions WithModuleRoutes(EndpointOptions options, const std::unique_ptr<ServerApp>& app) {
    options.liveConfig = [&app] { return ModulesOf(app->modules).ConfigFields(); };
    options.httpModules = [&app](const wire::HttpServerRequest& request) {
        return ModulesOf(app->modules).HandleHttp(request);
    };
    return options;
}

}  // namespace corvanta::server
