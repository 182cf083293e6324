#include "server/accounts/accounts.hpp"

#include "server/core/router.hpp"

#include <gtest/gtest.h>

namespace corvanta::server {
namespace {

class AccountsTest : public ::testing::Test {
 protected:
  Account Guest(const std::string& device) { return accounts.SignInOrCreate(SignInForm{"guest", device, "", "", "Guest", "EN", ""}); }
  VirtualClock clock;
  Database db{":memory:"};
  Ledger ledger{db, clock};
  Accounts accounts{db, ledger, clock, AccountSettings{}};
};

TEST_F(AccountsTest, OneAccountPerDeviceAndPerProviderId) {
  const Account first = Guest("device-1");
  EXPECT_EQ(Guest("device-1").id, first.id);
  EXPECT_NE(Guest("device-2").id, first.id);
  EXPECT_EQ(ledger.Balance(first.id), 5000);
  const Account fb = accounts.SignInOrCreate(SignInForm{"facebook", "device-1", "fb-9", "", "Ann", "a@x", "http://p"});
  EXPECT_NE(fb.id, first.id);
  EXPECT_EQ(fb.name, "Ann");
  const Account renamed = accounts.SignInOrCreate(SignInForm{"facebook", "other", "fb-9", "", "Ann B", "", ""});
  EXPECT_EQ(renamed.id, fb.id);
  EXPECT_EQ(renamed.name, "Ann B");
  EXPECT_EQ(renamed.picture, "http://p");
  for (const SignInForm& bad : {SignInForm{"guest", "", "", "", "", "", ""}, SignInForm{"google", "d", "", "", "", "", ""},
                                SignInForm{"apple", "d", "", "", "", "", ""}}) {
    EXPECT_THROW(accounts.SignInOrCreate(bad), RequestRefused) << bad.kind;
  }
}

TEST_F(AccountsTest, DailyBonusOncePerDayWithAStreak) {
  const Account a = Guest("device-1");
  const auto day1 = accounts.ClaimDailyBonus(a.id);
  ASSERT_TRUE(day1.has_value());
  EXPECT_EQ(day1->day, 1);
  EXPECT_FALSE(accounts.ClaimDailyBonus(a.id).has_value());
  clock.Advance(24LL * 3600 * 1000);
  const auto day2 = accounts.ClaimDailyBonus(a.id);
  ASSERT_TRUE(day2.has_value());
  EXPECT_EQ(day2->day, 2);
  EXPECT_EQ(day2->dayBonus, 200);
  const std::array<std::int64_t, 8> prizes = AccountSettings{}.wheelPrizes;
  EXPECT_EQ(day2->total, prizes[(8 - static_cast<std::size_t>(day2->wheelIndex)) % 8] + 200);
  clock.Advance(3 * 24LL * 3600 * 1000);
  EXPECT_EQ(accounts.ClaimDailyBonus(a.id)->day, 1);
  EXPECT_EQ(ledger.Balance(a.id), ledger.SumOfFlow(Flow::Credit));
}

TEST_F(AccountsTest, GamesGiveExperienceAndLevels) {
  const Account a = Guest("device-1");
  LevelProgress progress;
  for (int i = 0; i < 3; ++i) progress = accounts.RecordGame(a.id, true);
  EXPECT_TRUE(progress.levelledUp);
  EXPECT_EQ(progress.level, 2);
  EXPECT_EQ(progress.levelPoints, 20);
  EXPECT_EQ(progress.levelTarget, 200);
  const Account after = *accounts.Find(a.id);
  EXPECT_EQ(after.gamesPlayed, 3);
  EXPECT_EQ(after.gamesWon, 3);
}

TEST_F(AccountsTest, NameSearchTreatsWildcardsLiterally) {
  const Account a = Guest("d1");
  const Account b = Guest("d2");
  accounts.Rename(a.id, "Max_Power");
  accounts.Rename(b.id, "MaxiPower");
  EXPECT_EQ(accounts.SearchByName("x_p", 10).size(), 1u);
  EXPECT_EQ(accounts.SearchByName("MAX", 10).size(), 2u);
  EXPECT_EQ(accounts.SearchByName("%", 10).size(), 0u);
}

}  // namespace
}  // namespace corvanta::server
