#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/core/timer_queue.hpp"
#include "server/rules/card.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

struct PlayerInfo {
    std::string account;
    std::string name;
    std::string picture = "-1";
    bool robot = false;
};

struct TableSpec {
    std::string id;
    bool isPrivate = false;
    std::int64_t bootValue = 100;
    int target = 0;  // points that end a game; 0: one round
    int seats = 4;
    std::string label = "Quick";
    std::string joinCode;  // private tables only
};

struct TableTimings {
    int turnSeconds = 30;       // the client's turn ring (STT)
    int turnGraceMs = 2500;     // the ring lasts STT + 1.5 s on the client, plus the trip
    int roundStartSeconds = 5;  // the countdown before each deal (RTS)
    int gatherMs = 2000;        // from a second seated player to collecting the entry fees
    int dealMs = 2500;          // the deal animation before the first turn
    int nextRoundSeconds = 5;   // after a round result (NRT)
    int nextGameSeconds = 15;   // after a game result (winnerDeclare)
    int robotFillMs = 6000;     // a public table with a waiting player fills with robots
    int robotThinkMinMs = 1000;
    int robotThinkMaxMs = 3000;
    int lives = 3;  // time-outs per game before a computer player takes the seat
    // Times a round's closed deck is rebuilt from the open pile; when it runs out once more, the
    // round ends with no winner (a hand no meld on the table can take would keep it going for
    // ever).
    int deckRebuilds = 3;
    std::int64_t houseFeePercent = 0;
};

struct PlayerOutcome {
    std::string account;
    bool robot = false;
    bool won = false;
    int points = 0;
};

struct GameOutcome {
    std::string tableId;
    std::int64_t pot = 0;
    std::vector<PlayerOutcome> players;
};

// What a table needs from the rest of the server.
struct TableServices {
    TimerQueue& timers;
    Ledger& ledger;
    std::function<void(const std::string& account, const nlohmann::json& message)> send;
    std::function<std::optional<PlayerInfo>(std::int64_t bootValue)> robot;  // a robot able to pay
    std::function<void(const GameOutcome&)> gameOver;
    std::function<void(const std::string& account)> released;  // the account no longer sits here
    std::string historyFolder;                                 // empty: hand logs stay in memory
    TableTimings timings;
    // Orders each new shoe and each rebuilt deck; empty: the OS-random shuffle. Tests stack shoes.
    std::function<void(std::vector<Card>&)> shuffle;
};

}  // namespace corvanta::server
