/*
 * Builds the optional modules from the app's shared services, hooks them into sign-in and won
 * games, and hands them to the app to own.
 */
#include "server/app/server_app.hpp"
#include "server/services/game_adapters.hpp"

namespace corvanta::server {

void RegisterModules(ServerApp& app) {
    auto assembled = std::make_shared<AssembledModules>(app.accounts, app.lobby, app.database,
                                                        app.timers, app.router, app.registry,
                                                        app.ledger, app.settings.dataDir);
    // The hooks keep a plain reference; moving the shared pointer at the end leaves the object
    // where it is.
    app.signIn.AddLoginExtension(
        [&modules = assembled->modules](const std::string& account, nlohmann::json& data) {
            modules.AddLoginFields(account, data);
        });
    app.lobby.OnGameWon([&modules = assembled->modules](const std::string& account) {
        modules.social.leaderboard().RecordWin(account);
    });
    app.modules = std::move(assembled);
}

void ServerApp::StartedListening() {
    ModulesOf(modules).StartedListening();
}

}  // namespace corvanta::server
