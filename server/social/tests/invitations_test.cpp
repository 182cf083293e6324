/*
 * Tests inviting friends to a table and joining through the invitation. Each test starts with
 * Hosty befriended by Bobby and Cathy and sitting alone at the two-seat table "t-1", so one seat
 * is free. Invitations are sent by the host, read from the invitee's messages, and answered with
 * "AIPR". Seating is checked against the fixture's tables.
 */
#include "server/testing/social_fixture.hpp"

namespace corvanta::server::testing {
namespace {

class InvitationsTest : public SocialFixture {
  protected:
    // The clients are member initialisers, so they are already connected when this runs.
    // Friendship has to come first, since only friends can be invited.
    void SetUp() override {
        for (const Client* friendOf : {&bob, &cat}) {
            host.Send("AB", {{"BuId", friendOf->account}});
            friendOf->Send("HBR", {{"accepted", 1}, {"_id", friendOf->LastData("ABR")["_id"]}});
        }
        Seat("t-1", {host.account}, 2);
    }

    // The sender name is deliberately wrong and the boot amount is sent as a floating-point
    // number, so tests can check what the invitee is actually shown.
    nlohmann::json Invite(const Client& invitee) {
        host.Send("IPR", {{"gameType", "classic"},
                          {"tableId", "t-1"},
                          {"bootAmount", 100.0},
                          {"inviteUser", {invitee.account}},
                          {"senderUser", "spoofed"}});
        return invitee.LastData("IPR");
    }

    Client host = Connect("u-host", "Hosty");
    Client bob = Connect("u-bob", "Bobby");
    Client cat = Connect("u-cat", "Cathy");
};

TEST_F(InvitationsTest, InvitableFriendsAreOnlineAndNotSeated) {
    // Danny is online but not a friend, and Cathy is a friend but seated at "t-2", which leaves
    // Bobby as the only row.
    Connect("u-dan", "Danny");
    Seat("t-2", {cat.account});
    host.Send("ITF");
    const auto rows = host.LastData("ITF");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["_id"], bob.account);
    EXPECT_EQ(rows[0]["io"], 1);
}

TEST_F(InvitationsTest, AcceptedInvitationSeatsTheFriend) {
    const auto banner = Invite(bob);
    EXPECT_EQ(banner["tableId"], "t-1");
    EXPECT_EQ(banner["senderUser"], "Hosty");  // the server's name, not the one sent
    EXPECT_EQ(banner["bootAmount"], 100);
    EXPECT_EQ(banner["txt"], "Classic");
    bob.Send("AIPR", {{"userName", banner["senderUser"]}, {"tbid", banner["tableId"]}});
    EXPECT_EQ(bob.LastError(), "");
    ASSERT_TRUE(tables.TableOf(bob.account));
    EXPECT_EQ(tables.TableOf(bob.account)->id, "t-1");
    // One invitation seats once.
    tables.tables["t-1"].seated.pop_back();
    // Bobby has been taken off the table again, so the refusal shows that the invitation was used
    // up by the first join.
    bob.Send("AIPR", {{"tbid", "t-1"}});
    EXPECT_EQ(bob.LastError(), "This invitation is not valid.");
}

TEST_F(InvitationsTest, RefusedInvitations) {
    Invite(bob);
    Invite(cat);
    // Both friends hold a valid invitation to the one free seat. Cathy takes it, so Bobby is
    // refused for lack of a seat and not for his invitation.
    cat.Send("AIPR", {{"tbid", "t-1"}});  // fills the second seat
    bob.Send("AIPR", {{"tbid", "t-1"}});
    EXPECT_EQ(bob.LastError(), "No seat available at this table.");
    Client eve = Connect("u-eve", "Evelyn");
    // The table is full here too, but Evelyn was never invited, and that is the reason she is
    // given.
    eve.Send("AIPR", {{"tbid", "t-1"}});
    EXPECT_EQ(eve.LastError(), "This invitation is not valid.");

    const struct {
        nlohmann::json data;
        const char* error;
    } cases[] = {
        {{{"tableId", "t-9"}, {"inviteUser", {"u-bob"}}},
         "You can only invite friends to your own table."},
        {{{"tableId", "t-1"}, {"inviteUser", {"u-eve"}}}, "You can only invite your friends."},
        {{{"tableId", "t-1"}, {"inviteUser", nlohmann::json::array()}},
         "Please choose a friend to invite."},
    };
    for (const auto& c : cases) {
        host.Clear();
        host.Send("IPR", c.data);
        EXPECT_EQ(host.LastError(), c.error) << c.data;
    }
    EXPECT_TRUE(eve.All("IPR").empty());
    // Bobby never got a seat, so he has no table to invite anyone to.
    bob.Send("ITF");
    EXPECT_EQ(bob.LastError(), "Join a table first to invite your friends.");
}

TEST_F(InvitationsTest, InvitationEndsWhenTheInviteeDisconnects) {
    Invite(bob);
    Disconnect(bob);
    // The same account signs in again, but its earlier invitation does not come back with it.
    Client again = Connect(bob.account, "Bobby");
    again.Send("AIPR", {{"tbid", "t-1"}});
    EXPECT_EQ(again.LastError(), "This invitation is not valid.");
}

}  // namespace
}  // namespace corvanta::server::testing
