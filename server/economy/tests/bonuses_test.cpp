/*
 * Tests the bonus requests from end to end: each one goes through a real router, registry and
 * ledger over an in-memory database. Connection 1 is signed in as "u-me", and its peer records
 * what the server sends. Time moves only when a test advances the virtual clock, so intervals and
 * day changes need no waiting.
 */
#include "server/economy/bonuses.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvanta::server {
namespace {

class Inbox final : public Peer {
  public:
    void Send(const nlohmann::json& message) override { received.push_back(message); }
    std::vector<nlohmann::json> received;
};

class BonusesTest : public ::testing::Test {
  protected:
    // Add must precede Bind, which ignores an unknown connection; without the binding the router
    // would answer "Please sign in first."
    BonusesTest() {
        registry.Add(1, inbox);
        registry.Bind(1, "u-me");
        bonuses.Register(router);
    }
    // The reply to one request: the bonus message or the error text.
    nlohmann::json Send(const std::string& code, nlohmann::json data = nlohmann::json::object()) {
        // Clearing first leaves just this request's messages. The direct reply is at the front
        // because Pay sends it before the others, which stay in `received` for the test to check.
        inbox->received.clear();
        router.Dispatch(1, {{"en", code}, {"data", std::move(data)}});
        return inbox->received.front();
    }

    // Members are built in this order, so the objects that `bonuses` refers to must be declared
    // above it.
    VirtualClock clock;
    Database db{":memory:"};
    ConnectionRegistry registry;
    Router router{registry};
    Ledger ledger{db, clock};
    // collectTable isn't named here and keeps its default; three collects a day let a test reach
    // the daily limit quickly.
    BonusSettings settings{
        .collectIntervalMs = 30'000, .collectsPerDay = 3, .wheelVideoReward = 500};
    Bonuses bonuses{db, clock, registry, ledger, settings};
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
};

TEST_F(BonusesTest, CollectCreditsADrawFromTheServersTableWhateverTheClientNames) {
    const std::vector<std::int64_t> table = BonusSettings{}.collectTable;
    ASSERT_EQ(table.size(), 33u);
    std::int64_t credited = 0;
    // A huge figure, a small one that isn't in the table, and none at all: the amount must come
    // from the table each time.
    for (const auto& asked : {nlohmann::json{{"bonus", 1e30}}, nlohmann::json{{"bonus", 7}},
                              nlohmann::json::object()}) {
        const auto reply = Send("collectBonus", asked);
        ASSERT_EQ(reply["status"], "success") << asked;
        const std::int64_t amount = reply["data"]["bonus"];
        EXPECT_NE(std::find(table.begin(), table.end(), amount), table.end()) << amount;
        credited += amount;
        EXPECT_EQ(ledger.Balance("u-me"), credited);
        // The rewarded video's own answer, then the balance.
        ASSERT_EQ(inbox->received.size(), 3u);
        EXPECT_EQ(inbox->received[1]["en"], "UC");
        EXPECT_EQ(inbox->received[1]["data"],
                  (nlohmann::json{
                      {"t", "rewardedBonusVideo"}, {"coin_type", "chips"}, {"chips", credited}}));
        EXPECT_EQ(inbox->received[2]["data"],
                  (nlohmann::json{{"chips", credited}, {"inTable", 0}}));
        // Exactly the interval is enough, since only a shorter gap is refused.
        clock.Advance(30'000);
    }
}

TEST_F(BonusesTest, CollectIsRateLimited) {
    EXPECT_EQ(Send("collectBonus")["status"], "success");
    // The clock hasn't moved, so the gap is 0 and the interval check refuses.
    EXPECT_EQ(Send("collectBonus")["message"],
              "Please wait a moment before collecting another bonus.");
    // Two more claims bring the day to its limit of three. The next request also waits out the
    // interval, so it is the daily limit that refuses it.
    for (int i = 0; i < 2; ++i) {
        clock.Advance(30'000);
        EXPECT_EQ(Send("collectBonus")["status"], "success");
    }
    clock.Advance(30'000);
    EXPECT_EQ(Send("collectBonus")["message"],
              "You have collected all free chips for today. Come back tomorrow!");
    // A full day ahead falls in the next UTC day whatever the starting hour, so the count begins
    // again.
    clock.Advance(24 * 60 * 60 * 1000);
    EXPECT_EQ(Send("collectBonus")["status"], "success");
}

TEST_F(BonusesTest, WheelExtraCoinsOncePerDayWhateverTheClientAsks) {
    EXPECT_EQ(Send("dailyBonusEarnRewards", {{"bonus", 100000}})["data"]["bonus"], 500);
    EXPECT_EQ(Send("dailyBonusEarnRewards")["message"],
              "You have already collected today's extra coins.");
    clock.Advance(24 * 60 * 60 * 1000);
    Send("dailyBonusEarnRewards");
    // Two payments of 500: the refused request in between added nothing.
    EXPECT_EQ(ledger.Balance("u-me"), 1000);
}

}  // namespace
}  // namespace corvanta::server
