/*
 * Tests friend requests, blocking, name search and pokes by sending messages as connected clients
 * and reading what each side receives. Ann and Bob are connected afresh for each test, and further
 * players join where a case needs them. Most tests follow one request from the sender's message,
 * through the banner the receiver gets, to the answer both sides see. The last test also looks
 * directly into the push outbox.
 */
#include "server/testing/social_fixture.hpp"

namespace corvanta::server::testing {
namespace {

class FriendsTest : public SocialFixture {
  protected:
    Client ann = Connect("u-ann", "Annie", 1000);
    Client bob = Connect("u-bob", "Bobby", 500);

    // Ann asks, Bob accepts from his banner.
    void MakeFriends() {
        // The request's identifiers exist only in the banner Bob receives, so Ann's request must
        // go first and the answer copies "s" and "_id" from it.
        ann.Send("AB", {{"BuId", bob.account}});
        const auto banner = bob.LastData("ABR");
        bob.Send("HBR", {{"accepted", 1}, {"s", banner["s"]}, {"_id", banner["_id"]}});
    }
};

TEST_F(FriendsTest, AcceptedRequestMakesBothFriendsAndTellsBoth) {
    ann.Send("AB", {{"BuId", bob.account}});
    const auto banner = bob.LastData("ABR");
    EXPECT_EQ(banner["un"], "Annie");
    EXPECT_EQ(banner["s"], ann.account);

    // The pending list must offer the same request as the banner, with the same "_id", so it can
    // be answered from either place.
    bob.Send("buddyNotification");
    const auto pending = bob.LastData("buddyNotification");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["s"], ann.account);
    EXPECT_EQ(pending[0]["_id"], banner["_id"]);

    bob.Send("HBR", {{"accepted", 1}, {"s", pending[0]["s"]}, {"_id", pending[0]["_id"]}});
    // Each side finds the other in the reply: the requester reads "_id", the receiver "s".
    for (const Client* side : {&ann, &bob}) {
        const auto answer = side->LastData("HBR");
        EXPECT_EQ(answer["accepted"], 1);
        EXPECT_EQ(answer["s"], ann.account);
        EXPECT_EQ(answer["_id"], bob.account);
    }

    // Bob leaves before the list is read, so "io" is expected to be 0 while his 500 chips are
    // still reported.
    Disconnect(bob);
    ann.Send("BL");
    const auto list = ann.LastData("BL");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["_id"], bob.account);
    EXPECT_EQ(list[0]["chips"], 500);
    EXPECT_EQ(list[0]["io"], 0);
    EXPECT_EQ(list[0]["ib"], 0);
}

TEST_F(FriendsTest, RequestsEachWayAgreeWithoutAnAnswer) {
    ann.Send("InviteFromLeaderboard", {{"uid", bob.account}});
    EXPECT_EQ(bob.All("InviteFromLeaderboard").size(), 1u);
    // Bob's request meets Ann's open one and counts as its acceptance: Ann gets the "HBR" answer
    // although Bob never sent one.
    bob.Send("InviteFromLeaderboard", {{"uid", ann.account}});
    EXPECT_EQ(ann.LastData("HBR")["accepted"], 1);
    bob.Send("BL");
    EXPECT_EQ(bob.LastData("BL")[0]["io"], 1);
}

TEST_F(FriendsTest, DeclinedRequestIsGoneAndOnlyTheReceiverCanAnswer) {
    ann.Send("AB", {{"BuId", bob.account}});
    const auto banner = bob.LastData("ABR");
    // Ann uses the correct request id but is its sender, so the refusal comes from who is
    // answering. The request stays open, which lets Bob decline it next.
    ann.Send("HBR", {{"accepted", 1}, {"s", ann.account}, {"_id", banner["_id"]}});
    EXPECT_EQ(ann.LastError(), "This friend request is no longer open.");

    bob.Send("HBR", {{"accepted", 0}, {"s", ann.account}, {"_id", banner["_id"]}});
    EXPECT_EQ(ann.LastData("HBR")["accepted"], 0);
    bob.Send("buddyNotification");
    EXPECT_TRUE(bob.LastData("buddyNotification").empty());
    ann.Send("BL");
    EXPECT_TRUE(ann.LastData("BL").empty());
}

TEST_F(FriendsTest, RefusedRequests) {
    MakeFriends();
    Client cat = Connect("u-cat", "Cathy");
    // Cathy blocks Ann beforehand, which sets up the case where Ann's request to her is refused.
    cat.Send("BU", {{"BuId", ann.account}});
    const struct {
        const char* code;
        nlohmann::json data;
        const char* error;
    } cases[] = {
        {"AB", {{"BuId", "u-ann"}}, "You cannot do this with your own account."},
        {"AB", {{"BuId", "u-nobody"}}, "Player not found."},
        {"AB", {{"BuId", "u-bob"}}, "You are already friends."},
        {"AB", {{"BuId", "u-cat"}}, "This player cannot receive your friend request."},
        {"AB", nlohmann::json::object(), "Please choose a player."},
        {"findFriendsByName", {{"name", ""}}, "Please enter a name to search."},
        {"pokeBuddy", {{"BuId", "u-cat"}}, "You can only poke your friends."},
    };
    for (const auto& c : cases) {
        // Clearing first ensures that the error read afterwards belongs to this case and not the
        // one before.
        ann.Clear();
        ann.Send(c.code, c.data);
        EXPECT_EQ(ann.LastError(), c.error) << c.code << " " << c.data;
    }
    // The refused request must not reach Cathy as a banner either.
    EXPECT_TRUE(cat.All("ABR").empty());
}

TEST_F(FriendsTest, BlockHidesAFriendUntilUnblocked) {
    MakeFriends();
    ann.Send("BU", {{"BuId", bob.account}});
    ann.Send("BL");
    EXPECT_TRUE(ann.LastData("BL").empty());
    ann.Send("BUL");
    ASSERT_EQ(ann.LastData("BUL").size(), 1u);
    EXPECT_EQ(ann.LastData("BUL")[0]["ib"], 1);
    // The block works in both directions: Ann placed it, yet Bob can no longer write to her.
    bob.Send("SMTB", {{"bid", ann.account}, {"message", "hi"}});
    EXPECT_EQ(bob.LastError(), "You can only chat with your friends.");

    // Unblocking brings Bob back without a new request, so the block hides the friendship and does
    // not delete it.
    ann.Send("UBU", {{"BuId", bob.account}});
    ann.Send("BL");
    EXPECT_EQ(ann.LastData("BL").size(), 1u);
    // Removal, unlike a block, ends the friendship for both sides, so Ann's request also empties
    // Bob's list.
    ann.Send("RB", {{"BuId", bob.account}});
    bob.Send("BL");
    EXPECT_TRUE(bob.LastData("BL").empty());
}

// "ob" occurs in Bobby, Robin and, ignoring case, BOBCAT. The last is left out because that player
// has blocked Ann.
TEST_F(FriendsTest, SearchMatchesPartOfTheNameButNeverTheSearcherOrBlockers) {
    Connect("u-rob", "Robin");
    Client bobcat = Connect("u-bobcat", "BOBCAT");
    bobcat.Send("BU", {{"BuId", ann.account}});
    ann.Send("findFriendsByName", {{"name", "ob"}});
    const auto found = ann.LastData("findFriendsByName");
    std::vector<std::string> ids;
    for (const auto& row : found) ids.push_back(row["_id"]);
    // Sorting keeps the check independent of the order in which the search returns its rows.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"u-bob", "u-rob"}));
}

TEST_F(FriendsTest, PushNoticesForAnOfflineRequestAndPokesWhileNotificationsAreOn) {
    Disconnect(bob);
    ann.Send("AB", {{"BuId", bob.account}});
    ASSERT_EQ(social.push().Notices(bob.account).size(), 1u);
    EXPECT_EQ(social.push().Notices(bob.account)[0].text, "Annie send you friend request.");
    bob = Connect(bob.account, "Bobby");
    bob.Send("buddyNotification");
    // This answer leaves out "s"; the request's "_id" is enough for the receiver to accept.
    bob.Send("HBR", {{"accepted", 1}, {"_id", bob.LastData("buddyNotification")[0]["_id"]}});
    // Drops the friend request's notice so the count below starts from zero. It also removes any
    // device row, which leaves notifications at their default of on.
    social.push().Forget(bob.account);
    ann.Send("pokeBuddy", {{"BuId", bob.account}});
    ASSERT_EQ(social.push().Notices(bob.account).size(), 1u);
    EXPECT_EQ(social.push().Notices(bob.account)[0].kind, "PLAY_INVITATION");
    social.push().SetEnabled(bob.account, false);
    ann.Send("pokeBuddy", {{"BuId", bob.account}});
    // The second poke adds nothing once the switch is off, and the notice recorded earlier stays.
    EXPECT_EQ(social.push().Notices(bob.account).size(), 1u);
}

}  // namespace
}  // namespace corvanta::server::testing
