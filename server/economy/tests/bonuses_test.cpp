#include "server/economy/bonuses.hpp"

#include <gtest/gtest.h>

namespace corvanta::server {
namespace {

class Inbox final : public Peer {
 public:
  void Send(const nlohmann::json& message) override { received.push_back(message); }
  std::vector<nlohmann::json> received;
};

class BonusesTest : public ::testing::Test {
 protected:
  BonusesTest() {
    registry.Add(1, inbox);
    registry.Bind(1, "u-me");
    bonuses.Register(router);
  }
  // The reply to one request: the bonus message or the error text.
  nlohmann::json Send(const std::string& code, nlohmann::json data = nlohmann::json::object()) {
    inbox->received.clear();
    router.Dispatch(1, {{"en", code}, {"data", std::move(data)}});
    return inbox->received.front();
  }

  VirtualClock clock;
  Database db{":memory:"};
  ConnectionRegistry registry;
  Router router{registry};
  Ledger ledger{db, clock};
  BonusSettings settings{.collectCap = 5000, .collectIntervalMs = 30'000, .collectsPerDay = 3, .wheelVideoReward = 500};
  Bonuses bonuses{db, clock, registry, ledger, settings};
  std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
};

TEST_F(BonusesTest, CollectIsCappedRateLimitedAndAnnounced) {
  auto reply = Send("collectBonus", {{"bonus", 1000.0}});
  EXPECT_EQ(reply["data"]["bonus"], 1000);
  EXPECT_EQ(inbox->received.back(), (nlohmann::json{{"en", "updateUserChips"}, {"status", "success"}, {"message", ""},
                                                     {"data", {{"chips", 1000}, {"inTable", 0}}}}));
  EXPECT_EQ(Send("collectBonus", {{"bonus", 100}})["message"], "Please wait a moment before collecting another bonus.");
  clock.Advance(30'000);
  EXPECT_EQ(Send("collectBonus", {{"bonus", 1e30}})["data"]["bonus"], 5000);
  clock.Advance(30'000);
  Send("collectBonus", {{"bonus", 99.99997}});
  EXPECT_EQ(ledger.Balance("u-me"), 6100);
  clock.Advance(30'000);
  EXPECT_EQ(Send("collectBonus", {{"bonus", 100}})["message"],
            "You have collected all free chips for today. Come back tomorrow!");
  clock.Advance(24 * 60 * 60 * 1000);
  EXPECT_EQ(Send("collectBonus", {{"bonus", 100}})["status"], "success");
}

TEST_F(BonusesTest, CollectRefusesAmountsThatAreNotChips) {
  for (const auto& bad : {nlohmann::json{{"bonus", 0}}, nlohmann::json{{"bonus", -500}}, nlohmann::json{{"bonus", "5000"}},
                          nlohmann::json::object()}) {
    EXPECT_EQ(Send("collectBonus", bad)["message"], "No bonus to collect.") << bad;
  }
  EXPECT_EQ(ledger.Balance("u-me"), 0);
}

TEST_F(BonusesTest, WheelExtraCoinsOncePerDayWhateverTheClientAsks) {
  EXPECT_EQ(Send("dailyBonusEarnRewards", {{"bonus", 100000}})["data"]["bonus"], 500);
  EXPECT_EQ(Send("dailyBonusEarnRewards")["message"], "You have already collected today's extra coins.");
  clock.Advance(24 * 60 * 60 * 1000);
  Send("dailyBonusEarnRewards");
  EXPECT_EQ(ledger.Balance("u-me"), 1000);
}

}  // namespace
}  // namespace corvanta::server
