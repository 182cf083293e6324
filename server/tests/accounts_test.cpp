/*
 * Tests sign-in, the daily bonus, game experience and name search against a real database held in
 * memory. Every test gets a fresh fixture whose ledger and accounts share one database and one
 * clock, so chip grants can be checked through the ledger and days pass only when a test advances
 * the clock. Most tests begin with a guest sign-in, which creates the account and its opening
 * balance.
 */
#include "server/accounts/accounts.hpp"

#include <gtest/gtest.h>

#include "server/core/router.hpp"

namespace corvanta::server {
namespace {

class AccountsTest : public ::testing::Test {
  protected:
    // Calling it again with the same device returns the existing account, so tests can use it both
    // to create and to look up.
    Account Guest(const std::string& device) {
        return accounts.SignInOrCreate(SignInForm{"guest", device, "", "", "Guest", "EN", ""});
    }
    VirtualClock clock;
    Database db{":memory:"};
    Ledger ledger{db, clock};
    Accounts accounts{db, ledger, clock, AccountSettings{}};
};

TEST_F(AccountsTest, OneAccountPerDeviceAndPerProviderId) {
    const Account first = Guest("device-1");
    EXPECT_EQ(Guest("device-1").id, first.id);
    EXPECT_NE(Guest("device-2").id, first.id);
    // Still 5000 after two sign-ins from this device: the opening grant is paid on creation only.
    EXPECT_EQ(ledger.Balance(first.id), 5000);
    // The device already belongs to a guest, yet a new account is expected, because here the
    // provider id decides.
    const Account fb = accounts.SignInOrCreate(
        SignInForm{"facebook", "device-1", "fb-9", "", "Ann", "a@x", "http://p"});
    EXPECT_NE(fb.id, first.id);
    EXPECT_EQ(fb.name, "Ann");
    // Same provider id from another device: the new name replaces the old one, while the empty
    // picture leaves the stored one in place.
    const Account renamed =
        accounts.SignInOrCreate(SignInForm{"facebook", "other", "fb-9", "", "Ann B", "", ""});
    EXPECT_EQ(renamed.id, fb.id);
    EXPECT_EQ(renamed.name, "Ann B");
    EXPECT_EQ(renamed.picture, "http://p");
    // Each form lacks the id its kind depends on: the guest has no device, and the other two have
    // a device but no provider id.
    for (const SignInForm& bad : {SignInForm{"guest", "", "", "", "", "", ""},
                                  SignInForm{"google", "d", "", "", "", "", ""},
                                  SignInForm{"apple", "d", "", "", "", "", ""}}) {
        EXPECT_THROW(accounts.SignInOrCreate(bad), RequestRefused) << bad.kind;
    }
}

TEST_F(AccountsTest, SocialTextIsCutOnCharacterBoundariesAndPicturesAreWebAddresses) {
    const std::string face = "\xF0\x9F\x98\x80";  // four bytes
    // 62 + 4 = 66 bytes, of which 62 must remain: a cut that would land inside the last character
    // has to drop all of it, or the text would end in broken UTF-8. The email and device id do the
    // same with 126 + 4 bytes.
    const std::string name = std::string(62, 'n') + face;
    const std::string email = std::string(126, 'e') + face;
    const std::string longPicture = "https://cdn.example/" + std::string(491, 'p') + face;
    const Account created = accounts.SignInOrCreate(
        SignInForm{"google", std::string(126, 'd') + face, "", "g-1", name, email, longPicture});
    EXPECT_EQ(created.name, std::string(62, 'n'));
    EXPECT_EQ(created.email, std::string(126, 'e'));
    EXPECT_EQ(created.picture, "-1");  // a cut address leads nowhere
    EXPECT_EQ(created.deviceId, std::string(126, 'd'));
    struct Case {
        std::string sent;
        std::string kept;
    };
    const Case pictures[] = {
        {"https://cdn.example/" + face + ".png", "https://cdn.example/" + face + ".png"},
        {"http://cdn.example/a.png", "http://cdn.example/a.png"},
        {"file:///etc/passwd", "-1"},
        {"javascript:alert(1)", "-1"},
        {"ftp://cdn.example/a.png", "-1"},
        {"uploads/http.png", "-1"},
    };
    for (const auto& c : pictures) {
        // The same provider id each time, so this covers updates of an existing account. A refused
        // address overwrites the good one stored before it, unlike an empty picture.
        const Account again = accounts.SignInOrCreate(
            SignInForm{"google", "d", "", "g-1", name + face, email + face, c.sent});
        EXPECT_EQ(again.id, created.id);
        EXPECT_EQ(again.picture, c.kept) << c.sent;
        EXPECT_EQ(again.name, std::string(62, 'n'));
        EXPECT_EQ(again.email, std::string(126, 'e'));
    }
}

TEST_F(AccountsTest, ASignUpAndItsGrantAreOneTransaction) {
    // Makes the ledger insert fail, so the sign-up breaks at its chip grant.
    db.Execute(
        "CREATE TRIGGER no_grant BEFORE INSERT ON ledger_entries BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END");
    EXPECT_ANY_THROW(Guest("device-1"));
    auto count = db.Prepare("SELECT COUNT(*) FROM accounts");
    ASSERT_TRUE(count.Step());
    // No account row may remain; otherwise the device would own an account that never received its
    // chips. The retry below must then succeed with the full grant.
    EXPECT_EQ(count.Int(0), 0);
    db.Execute("DROP TRIGGER no_grant");
    EXPECT_EQ(ledger.Balance(Guest("device-1").id), 5000);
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
    // The wheel index runs opposite to the prize list: index 3 pays prizes[5], and index 0 gives 8
    // % 8 = 0, the first prize. The day bonus of 200 comes on top.
    EXPECT_EQ(day2->total, prizes[(8 - static_cast<std::size_t>(day2->wheelIndex)) % 8] + 200);
    // Three days without a claim break the streak, so the count starts again at 1.
    clock.Advance(3 * 24LL * 3600 * 1000);
    EXPECT_EQ(accounts.ClaimDailyBonus(a.id)->day, 1);
    // There is one account and nothing is spent, so its balance must equal all credits: the
    // opening grant and the three bonuses.
    EXPECT_EQ(ledger.Balance(a.id), ledger.SumOfFlow(Flow::Credit));
}

TEST_F(AccountsTest, GamesGiveExperienceAndLevels) {
    const Account a = Guest("device-1");
    LevelProgress progress;
    // Only the last result is kept, so it is the third win that must report the new level.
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
    // As an SQL wildcard the underscore would also match the "i" in "MaxiPower" and give 2.
    // Likewise an unescaped "%" would match both names, though neither contains one.
    EXPECT_EQ(accounts.SearchByName("x_p", 10).size(), 1u);
    EXPECT_EQ(accounts.SearchByName("MAX", 10).size(), 2u);
    EXPECT_EQ(accounts.SearchByName("%", 10).size(), 0u);
}

}  // namespace
}  // namespace corvanta::server
