#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "server/core/clock.hpp"
#include "server/core/connection_registry.hpp"
#include "server/core/router.hpp"
#include "server/storage/database.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

struct BonusSettings {
    // "collectBonus": after a rewarded video the server draws the amount from this table (the
    // client's own table); the figure the client sends is ignored.
    std::vector<std::int64_t> collectTable = {
        100, 150, 1000, 200, 200, 500, 750, 200, 5000, 100,  150, 200, 500,  100, 200, 500, 250,
        200, 500, 100,  200, 500, 300, 200, 500, 100,  2000, 500, 400, 2500, 200, 500, 100};
    std::int64_t collectIntervalMs = 30'000;  // a video takes longer than this
    int collectsPerDay = 20;
    // "dailyBonusEarnRewards": the wheel's extra coins, once per daily bonus (UTC day).
    std::int64_t wheelVideoReward = 500;
};

// Rewarded-video chips: "collectBonus" and "dailyBonusEarnRewards", credited through the ledger.
class Bonuses {
  public:
    Bonuses(Database& db, const Clock& clock, ConnectionRegistry& registry, Ledger& ledger,
            BonusSettings settings = {});
    void Register(Router& router);
    void Forget(std::string_view account);

  private:
    void Collect(const Request& request);
    void WheelReward(const Request& request);
    std::int64_t ClaimsSince(std::string_view account, std::string_view kind, std::int64_t sinceMs);
    std::optional<std::int64_t> LastClaim(std::string_view account, std::string_view kind);
    void Pay(const Request& request, std::string_view kind, std::int64_t amount);

    Database& db_;
    const Clock& clock_;
    ConnectionRegistry& registry_;
    Ledger& ledger_;
    BonusSettings settings_;
};

}  // namespace corvanta::server
