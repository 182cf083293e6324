#pragma once

#include <string>
#include <vector>

#include "server/core/clock.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

struct SettledPot {
    std::string pot;
    Ledger::Shares refunded;
};

// At start, after a server that was killed mid-game: every pot still holding chips goes back to
// whoever paid into it (each pot in one transaction with its ledger rows), and the unfinished
// round's hand history is closed as aborted.
std::vector<SettledPot> SettleInterruptedGames(Ledger& ledger, const std::string& historyFolder,
                                               const Clock& clock);

}  // namespace corvanta::server
