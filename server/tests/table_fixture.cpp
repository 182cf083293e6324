/*
 * Wires a real Table to a virtual clock and an in-memory ledger so that tests can drive it and see
 * what it sends. The constructor's callbacks capture the harness and fill inbox, outcomes and
 * released, so the harness must stay in place while the table lives. Players are credited with
 * chips before they are handed out to be seated.
 */
#include "table_fixture.hpp"

#include "server/rules/shuffle.hpp"

namespace corvanta::server::testing {

TableTimings TableHarness::FastTimings() {
    TableTimings timings;
    timings.robotThinkMinMs = 100;
    timings.robotThinkMaxMs = 300;
    return timings;
}

TableHarness::TableHarness(TableSpec spec, TableTimings timings, std::string historyFolder) {
    TableServices services{
        timers,  ledger, nullptr, nullptr, nullptr, nullptr, std::move(historyFolder),
        timings, nullptr};
    services.send = [this](const std::string& account, const nlohmann::json& message) {
        inbox[account].push_back(message);
    };
    services.robot = [this](std::int64_t) -> std::optional<PlayerInfo> { return Robot(); };
    services.gameOver = [this](const GameOutcome& outcome) { outcomes.push_back(outcome); };
    services.released = [this](const std::string& account) { released.push_back(account); };
    // Looks at the shuffle member on each call, so a test may set it after construction, up to the
    // deal it wants to order.
    services.shuffle = [this](std::vector<Card>& cards) {
        if (shuffle) {
            shuffle(cards);
        } else {
            Shuffle(cards);
        }
    };
    table = std::make_unique<Table>(std::move(spec), std::move(services));
}

PlayerInfo TableHarness::Human(const std::string& account, std::int64_t chips) {
    ledger.Credit(account, chips, "signup");
    return PlayerInfo{account, "Player " + account, "3", false};
}

// The counter is raised before use, giving robot-1, robot-2 and so on, so no two robots share an
// account.
PlayerInfo TableHarness::Robot(std::int64_t chips) {
    const std::string account = "robot-" + std::to_string(++robots_);
    ledger.Credit(account, chips, "robot stake");
    return PlayerInfo{account, "Robot " + std::to_string(robots_), "r1", true};
}

std::vector<nlohmann::json> TableHarness::Received(const std::string& account,
                                                   const std::string& code) const {
    std::vector<nlohmann::json> found;
    const auto it = inbox.find(account);
    if (it == inbox.end()) return found;
    for (const auto& message : it->second) {
        if (message["en"] == code) found.push_back(message);
    }
    return found;
}

}  // namespace corvanta::server::testing
