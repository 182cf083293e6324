/*
 * Tests logout, account deletion and the notification switch through requests sent by two
 * signed-in clients. The fixture first makes Ann and Bob friends with one chat message between
 * them, so that deletion has social traces to remove.
 */
#include "server/services/account_services.hpp"

#include "server/testing/social_fixture.hpp"

namespace corvanta::server::testing {
namespace {

class AccountServicesTest : public SocialFixture {
  protected:
    // The clients and services are members and thus ready before this body runs. The request must
    // precede the acceptance, which takes its "_id" from the "ABR" message Bob received.
    // Forgetting the social data is hooked up by hand here, as ServerModules does in the server.
    AccountServicesTest() {
        services.OnDelete([this](const std::string& account) { social.Forget(account); });
        services.Register(router);
        ann.Send("AB", {{"BuId", bob.account}});
        bob.Send("HBR", {{"accepted", 1}, {"_id", bob.LastData("ABR")["_id"]}});
        ann.Send("SMTB", {{"bid", bob.account}, {"message", "hello"}});
    }

    Client ann = Connect("u-ann", "Annie", 800);
    Client bob = Connect("u-bob", "Bobby", 100);
    AccountServices services{registry, ledger, social.push(), [this](const std::string& account) {
                                 return tables.TableOf(account).has_value();
                             }};
};

TEST_F(AccountServicesTest, LogoutSignsTheConnectionOut) {
    ann.Send("userLogout");
    EXPECT_EQ(ann.Last("userLogout")["message"], "You have been logged out.");
    EXPECT_EQ(ann.Last("userLogout")["status"], "success");
    EXPECT_FALSE(registry.IsOnline(ann.account));
    // The client can still send after logging out, so this shows that the sign-in has ended.
    ann.Send("BL");
    EXPECT_EQ(ann.LastError(), "Please sign in first.");
}

TEST_F(AccountServicesTest, DeletedAccountLeavesNoSocialTraceAndItsChipsLeaveCirculation) {
    ann.Send("deleteAccount");
    EXPECT_EQ(ann.Last("userLogout")["message"], "Your account has been deleted.");
    EXPECT_FALSE(registry.IsOnline(ann.account));
    EXPECT_EQ(ledger.Balance(ann.account), 0);
    // The books must still balance after Ann's chips are removed.
    EXPECT_EQ(ledger.SumOfBalances(), ledger.SumOfFlow(Flow::Credit) + ledger.SumOfFlow(Flow::Fee));
    bob.Send("BL");
    EXPECT_TRUE(bob.LastData("BL").empty());
    bob.Send("SBCL", {{"bid", ann.account}});
    EXPECT_TRUE(bob.LastData("SBCL").empty());
}

// The refusal must come before anything is undone: Ann stays online and keeps her 800 chips.
TEST_F(AccountServicesTest, SeatedPlayerCannotDeleteTheAccount) {
    Seat("t-1", {ann.account});
    ann.Send("deleteAccount");
    EXPECT_EQ(ann.LastError(), "Please leave the table before deleting your account.");
    EXPECT_TRUE(registry.IsOnline(ann.account));
    EXPECT_EQ(ledger.Balance(ann.account), 800);
}

TEST_F(AccountServicesTest, NotificationSwitchDecidesWhetherPokesQueue) {
    bob.Send("saveFirebaseTokenId", {{"firebaseTokenId", "token-1"}});
    bob.Send("notiManage", {{"isNotification", false}});
    EXPECT_EQ(bob.LastData("notiManage")["isNotification"], false);
    ann.Send("pokeBuddy", {{"BuId", bob.account}});
    EXPECT_TRUE(social.push().Notices(bob.account).empty());
    bob.Send("notiManage", {{"isNotification", true}});
    ann.Send("pokeBuddy", {{"BuId", bob.account}});
    // One notice, not two: the poke sent while the switch was off is dropped, not held back for
    // later.
    EXPECT_EQ(social.push().Notices(bob.account).size(), 1u);

    // A number in place of a boolean and a missing field are both refused.
    for (const auto& bad : {nlohmann::json{{"isNotification", 1}}, nlohmann::json::object()}) {
        bob.Send("notiManage", bad);
        EXPECT_EQ(bob.LastError(), "Malformed request data.") << bad;
    }
    // The loop above left the same error text, so it is cleared to make sure the next one comes
    // from the empty token.
    bob.Clear();
    bob.Send("saveFirebaseTokenId", {{"firebaseTokenId", ""}});
    EXPECT_EQ(bob.LastError(), "Malformed request data.");
}

}  // namespace
}  // namespace corvanta::server::testing
