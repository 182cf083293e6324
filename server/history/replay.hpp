#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace corvanta::server {

struct ReplayResult {
    bool ok = false;
    std::string problem;   // why the log does not replay, empty when it does
    nlohmann::json state;  // the rebuilt final state: hands, melds, open pile, deck size, scores
    std::string aborted;   // why the round stopped unfinished (its stakes were refunded); empty if
                           // it did not
};

// Rebuilds a round from its hand log: checks the revealed shoe against the commitment, deals
// it, plays every logged move through the rules and compares the result with the logged end.
ReplayResult ReplayRound(const std::vector<nlohmann::json>& entries);
std::vector<nlohmann::json> ReadHandLog(const std::string& path);

}  // namespace corvanta::server
