#pragma once

#include <memory>
#include <string>

#include "server/accounts/accounts.hpp"
#include "server/accounts/sign_in.hpp"
#include "server/app/settings.hpp"
#include "server/core/connection_registry.hpp"
#include "server/core/router.hpp"
#include "server/lobby/lobby.hpp"
#include "server/storage/database.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

// Who is connected and where their requests go: what the socket needs before the game exists.
struct Switchboard {
    ConnectionRegistry registry;
    Router router{registry};
};

// Everything the game logic is made of, assembled once; used only on the logic loop. Modules
// reach the shared services (storage, ledger, accounts, registry, router, lobby) through it.
struct ServerApp {
    // `databasePath` ":memory:" keeps everything in memory; an empty `historyFolder` keeps hand
    // logs in memory.
    ServerApp(const ServerSettings& settings, TimerQueue& timers, const std::string& databasePath,
              const std::string& historyFolder);
    // On a switchboard the socket already listens with: the database is opened only once the
    // server knows it is the one running.
    ServerApp(Switchboard& switchboard, const ServerSettings& settings, TimerQueue& timers,
              const std::string& databasePath, const std::string& historyFolder);
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    // The socket listens: the modules may now write what a running server owns (operator token).
    void StartedListening();

    // Running games are refunded and every table closes.
    void Shutdown() { lobby.Shutdown(); }

    std::unique_ptr<Switchboard> ownSwitchboard;  // when none was given
    const ServerSettings& settings;
    TimerQueue& timers;
    Database database;
    Ledger ledger;
    Accounts accounts;
    ConnectionRegistry& registry;
    Router& router;
    Lobby lobby;
    SignInService signIn;
    // The optional modules RegisterModules builds; declared last so they go first.
    std::shared_ptr<void> modules;

  private:
    ServerApp(std::unique_ptr<Switchboard> own, Switchboard* given, const ServerSettings& settings,
              TimerQueue& timers, const std::string& databasePath,
              const std::string& historyFolder);
};

// The one place where the optional server modules (social, economy, services) register their
// requests and login fields.
void RegisterModules(ServerApp& app);

}  // namespace corvanta::server
