#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/social/social_context.hpp"

namespace corvanta::server {

// Rankings by games won: today's and this week's top three ("TodayTop3", "WeeklyTop3") and the
// all-time list ("AllleaderBoard"), each as {"topUsers": rows in rank order, "ownUser": the
// asker's row with its rank}. Days and weeks are UTC; a week starts on Monday.
class Leaderboard {
  public:
    static constexpr std::int64_t kAllTimeSize = 50;

    explicit Leaderboard(SocialContext& ctx);
    void Register();

    // The table engine reports every game a player wins.
    void RecordWin(std::string_view account);
    void Forget(std::string_view account);

  private:
    struct Rank {
        std::string account;
        std::int64_t wins = 0;
        std::int64_t rank = 0;
    };
    std::vector<Rank> Top(std::int64_t sinceMs, std::int64_t count);
    Rank Own(std::string_view account, std::int64_t sinceMs);
    nlohmann::json Row(const Rank& rank);
    void TopThree(const Request& request, const std::string& code, std::int64_t sinceMs);
    void AllTime(const Request& request);

    SocialContext& ctx_;
};

}  // namespace corvanta::server
