#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/table/table.hpp"

namespace corvanta::server::testing {

// A table on a virtual clock with an in-memory ledger; every message sent is recorded per account.
class TableHarness {
  public:
    explicit TableHarness(TableSpec spec, TableTimings timings = FastTimings(),
                          std::string historyFolder = "");

    static TableTimings FastTimings();

    PlayerInfo Human(const std::string& account, std::int64_t chips = 10000);
    PlayerInfo Robot(std::int64_t chips = 10000);
    // Advances the clock to each next deadline until `done` holds or `limitMs` of table time
    // passed.
    template <typename Done>
    bool RunUntil(Done done, std::int64_t limitMs = 4 * 3600 * 1000) {
        const std::int64_t end = clock.NowMs() + limitMs;
        while (!done()) {
            const auto due = timers.NextDue();
            if (!due || *due > end) return false;
            if (*due > clock.NowMs()) clock.Advance(*due - clock.NowMs());
            timers.RunDue();
        }
        return true;
    }
    std::vector<nlohmann::json> Received(const std::string& account, const std::string& code) const;
    std::int64_t Circulation() { return ledger.SumOfBalances() + ledger.SumOfPots(); }
    std::int64_t Created() { return ledger.SumOfFlow(Flow::Credit) + ledger.SumOfFlow(Flow::Fee); }

    VirtualClock clock;
    TimerQueue timers{clock};
    Database db{":memory:"};
    Ledger ledger{db, clock};
    std::map<std::string, std::vector<nlohmann::json>> inbox;
    // When set, orders each new shoe and each rebuilt deck instead of the OS-random shuffle.
    std::function<void(std::vector<Card>&)> shuffle;
    std::vector<GameOutcome> outcomes;
    std::vector<std::string> released;
    std::unique_ptr<Table> table;

  private:
    int robots_ = 0;
};

}  // namespace corvanta::server::testing
