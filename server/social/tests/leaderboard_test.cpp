/*
 * Checks the leaderboard replies a connected client gets after wins are recorded directly on the
 * board. Each test records wins, sends a request and reads the latest reply with that code. `me`
 * is connected before the test body runs, so the replies can carry an own row for u-me even when
 * it has no wins.
 */
#include "server/testing/social_fixture.hpp"

namespace corvanta::server::testing {
namespace {

// One day in milliseconds, the unit the virtual clock is advanced by.
constexpr std::int64_t kDay = 24 * 60 * 60 * 1000;

class LeaderboardTest : public SocialFixture {
  protected:
    void Wins(const std::string& account, int count) {
        for (int i = 0; i < count; ++i) social.leaderboard().RecordWin(account);
    }
    std::vector<std::string> Ids(const nlohmann::json& rows) {
        std::vector<std::string> ids;
        for (const auto& row : rows) ids.push_back(row["_id"]);
        return ids;
    }

    Client me = Connect("u-me", "Myself");
};

TEST_F(LeaderboardTest, TopThreeCarriesTheOwnRowBesideTheTopUsers) {
    for (const auto* id : {"u-a", "u-b", "u-c"}) Connect(id, id);
    Wins("u-a", 5);
    Wins("u-b", 3);
    Wins("u-c", 4);
    Wins("u-me", 1);
    me.Send("TodayTop3");
    const auto board = me.LastData("TodayTop3");
    EXPECT_EQ(Ids(board["topUsers"]), (std::vector<std::string>{"u-a", "u-c", "u-b"}));
    EXPECT_EQ(board["topUsers"][1]["gameWonCount"], 4);
    EXPECT_EQ(board["ownUser"]["_id"], "u-me");
    // Wins of 5, 4 and 3 stand ahead of the single own win, so the rank is 4 although the top list
    // stops at three.
    EXPECT_EQ(board["ownUser"]["rank"], 4);

    Wins("u-me", 4);  // five: level with u-a, who got there first
    me.Send("TodayTop3");
    EXPECT_EQ(Ids(me.LastData("TodayTop3")["topUsers"]),
              (std::vector<std::string>{"u-a", "u-me", "u-c"}));
    EXPECT_EQ(me.LastData("TodayTop3")["ownUser"]["rank"], 2);
}

TEST_F(LeaderboardTest, DaysAndWeeksCountOnlyTheirOwnWins) {
    Connect("u-old", "Oldie");
    // The virtual clock starts on a Tuesday; move to the Sunday before the next week.
    clock.Advance(5 * kDay);
    Wins("u-old", 2);
    clock.Advance(kDay);  // Monday: a new day and a new week
    Wins("u-me", 1);
    for (const char* code : {"TodayTop3", "WeeklyTop3"}) {
        me.Send(code);
        EXPECT_EQ(Ids(me.LastData(code)["topUsers"]), (std::vector<std::string>{"u-me"})) << code;
    }
    me.Send("AllleaderBoard");
    const auto all = me.LastData("AllleaderBoard");
    // The all-time board keeps Sunday's two wins, which the daily and weekly boards no longer
    // count, so u-old leads by 2 to 1.
    EXPECT_EQ(Ids(all["topUsers"]), (std::vector<std::string>{"u-old", "u-me"}));
    EXPECT_EQ(all["ownUser"]["rank"], 2);
    EXPECT_EQ(all["ownUser"]["un"], "Myself");
}

TEST_F(LeaderboardTest, EmptyBoardsAndAnUnrankedPlayer) {
    me.Send("WeeklyTop3");
    EXPECT_TRUE(me.LastData("WeeklyTop3")["topUsers"].empty());
    // A rank is one more than the number of players ahead, so an empty board gives 1, and one
    // winner ahead of a player without wins gives 2.
    EXPECT_EQ(me.LastData("WeeklyTop3")["ownUser"]["rank"], 1);
    Connect("u-a", "Alpha");
    Wins("u-a", 1);
    me.Send("AllleaderBoard");
    const auto all = me.LastData("AllleaderBoard");
    EXPECT_EQ(all["ownUser"]["rank"], 2);
    EXPECT_EQ(all["ownUser"]["gameWonCount"], 0);
}

}  // namespace
}  // namespace corvanta::server::testing
