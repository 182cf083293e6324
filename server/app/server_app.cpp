/*
 * Assembles the server's services in dependency order. Both public constructors feed one private
 * constructor, which uses either its own switchboard or the given one. Its body settles leftover
 * pots first, then registers the requests of sign-in, the lobby and the optional modules.
 */
#include "server/app/server_app.hpp"

#include "server/table/settle_interrupted.hpp"

namespace corvanta::server {

namespace {

// Takes the settings by value, so the caller's ServerSettings stays unchanged.
LobbySettings WithHistory(LobbySettings lobby, const std::string& historyFolder) {
    lobby.historyFolder = historyFolder;
    return lobby;
}

}  // namespace

ServerApp::ServerApp(const ServerSettings& serverSettings, TimerQueue& timerQueue,
                     const std::string& databasePath, const std::string& historyFolder)
    : ServerApp(std::make_unique<Switchboard>(), nullptr, serverSettings, timerQueue, databasePath,
                historyFolder) {}

ServerApp::ServerApp(Switchboard& switchboard, const ServerSettings& serverSettings,
                     TimerQueue& timerQueue, const std::string& databasePath,
                     const std::string& historyFolder)
    : ServerApp(nullptr, &switchboard, serverSettings, timerQueue, databasePath, historyFolder) {}

// Members initialise in the header's declaration order: the switchboard precedes the references
// into it, and the ledger precedes the accounts that use it. Settings and timers are held by
// reference and must outlive the app.
ServerApp::ServerApp(std::unique_ptr<Switchboard> own, Switchboard* given,
                     const ServerSettings& serverSettings, TimerQueue& timerQueue,
                     const std::string& databasePath, const std::string& historyFolder)
    : ownSwitchboard(std::move(own)),
      settings(serverSettings),
      timers(timerQueue),
      database(databasePath),
      ledger(database, timers.clock()),
      accounts(database, ledger, timers.clock(), settings.accounts),
      registry(given != nullptr ? given->registry : ownSwitchboard->registry),
      router(given != nullptr ? given->router : ownSwitchboard->router),
      lobby(timers, ledger, accounts, registry, WithHistory(settings.lobby, historyFolder)),
      signIn(accounts, ledger, registry, lobby) {
    // No table is open yet: every pot left is from games a killed server did not finish.
    SettleInterruptedGames(ledger, historyFolder, timers.clock());
    signIn.Register(router);
    lobby.Register(router);
    RegisterModules(*this);
}

}  // namespace corvanta::server
