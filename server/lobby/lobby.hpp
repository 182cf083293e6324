#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/accounts/accounts.hpp"
#include "server/core/connection_registry.hpp"
#include "server/core/router.hpp"
#include "server/table/table.hpp"

namespace corvanta::server {

// One classic table kind of the dashboard list ("TL").
struct TableKind {
    std::string id;
    std::int64_t bootValue = 100;
    int level = 1;  // level needed to sit
    int target = 0;
    std::string label;
    int seats = 4;
};

struct LobbySettings {
    std::vector<TableKind> kinds;
    std::vector<std::int64_t> privateBootValues = {100, 500, 1000, 5000};
    std::vector<int> privateTargets = {0, 100, 200, 300};
    std::string historyFolder;
    TableTimings timings;
    bool robots = true;
};

// Seats players: the classic table kinds, private tables by join code, leaving, rejoining,
// and the turn moves of whoever sits where. Owns every table.
class Lobby {
  public:
    Lobby(TimerQueue& timers, Ledger& ledger, Accounts& accounts, ConnectionRegistry& registry,
          LobbySettings settings);
    ~Lobby();

    void Register(Router& router);
    nlohmann::json TableList() const;
    // The running table the account sits at, empty when none.
    std::string TableOf(const std::string& account) const;
    // Closes every table; running games are refunded.
    void Shutdown();
    std::size_t TableCount() const { return tables_.size(); }
    Table* Find(const std::string& tableId);
    // Seats the account at that table (an accepted invitation); the refusal text when it cannot.
    std::optional<std::string> JoinTable(const std::string& account, const std::string& tableId);
    // Told of every person (never a robot) who wins a game.
    void OnGameWon(std::function<void(const std::string& account)> listener) {
        gameWon_.push_back(std::move(listener));
    }

  private:
    void Join(const Request& request);
    void CreatePrivate(const Request& request);
    void JoinPrivate(const Request& request);
    void Rejoin(const Request& request);
    void Leave(const Request& request);
    Table* SeatedTable(const std::string& account);
    Table& Open(TableSpec spec);
    void Seat(Table& table, const std::string& account);
    PlayerInfo Player(const std::string& account);
    const TableKind* KindOf(std::int64_t bootValue, int target) const;
    // The level a public table needs: its classic kind's, or for another boot and target the
    // highest of the classic kinds at that boot or below. Private tables need none.
    int RequiredLevel(const TableSpec& spec) const;
    void RequireUnlocked(const std::string& account, int level);
    std::optional<PlayerInfo> LendRobot(std::int64_t bootValue);
    void OnReleased(const std::string& account);
    void OnGameOver(const GameOutcome& outcome);
    void SweepClosed();
    std::string NewJoinCode() const;

    TimerQueue& timers_;
    Ledger& ledger_;
    Accounts& accounts_;
    ConnectionRegistry& registry_;
    LobbySettings settings_;
    std::map<std::string, std::unique_ptr<Table>> tables_;
    std::map<std::string, std::string> seatedAt_;   // account -> table id
    std::map<std::string, std::string> joinCodes_;  // code -> table id
    std::set<std::string> idleRobots_;
    int robotCount_ = 0;
    TimerSlot sweep_;
    std::vector<std::function<void(const std::string&)>> gameWon_;
};

}  // namespace corvanta::server
