// Friend request and table invitation banners over the dashboard and the table.
#include "client/app/tests/social_fixture.hpp"
#include "client/social/friends/friends_request_cell.hpp"

namespace corvanta::testing {
namespace {

// Pushes server messages into the fake socket, then checks which banners stand on the current
// screen and which request a tap on them sends. Shown() looks under the table while the state is
// Play and under the dashboard otherwise, so one lookup serves both places. A push needs a Step
// before the lookup, and so does an answered banner before it is gone. Taps land at a button's
// centre through the real input, so a button covered by something else would fail here.
class Banners : public SocialFixture {
  protected:
    std::vector<FriendsRequestCell*> Shown() const {
        return scene->gs().state().currentState == UIState::Play
                   ? table().node().GetComponentsInChildren<FriendsRequestCell>()
                   : dashboard().node().GetComponentsInChildren<FriendsRequestCell>();
    }
    static Json Invitation(const std::string& tableId) {
        return {{"tableId", tableId},
                {"senderUser", "Aarav"},
                {"bootAmount", 2500},
                {"txt", "Quick"},
                {"pp", "4"}};
    }
};

TEST_F(Banners, AFriendRequestOnTheDashboardAcceptsWithOneTap) {
    Push("ABR", {{"un", "Bella"}, {"s", "p2"}, {"_id", "req9"}, {"pp", "5"}});
    Step(0.6);
    auto banners = Shown();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->text(), "Bella send you friend request.");
    Shoot("banner-friend-request");
    TapNode(*banners[0]->panel().Find("Accept"));
    EXPECT_EQ(LastRequest()["en"], "HBR");
    EXPECT_EQ(LastRequest()["data"], (Json{{"accepted", 1}, {"s", "p2"}, {"_id", "req9"}}));
    Step(0.6);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Banners, InvitationsSkipTheOwnTableAndDecliningSendsNothing) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 4);
    Push("IPR", Invitation("t1"));  // the table the player sits at
    Step(0.6);
    EXPECT_TRUE(Shown().empty());

    Push("IPR", Invitation("t7"));
    Step(0.6);
    auto banners = Shown();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->text(),
              "<color=black>Aarav </color> your friend want to play <color=black>Quick "
              "Rummy</color> game with you, "
              "Do you want to JOIN?");
    EXPECT_EQ(banners[0]->entryAmountText(), "Entry: 2,500");
    Shoot("banner-invitation");
    // Counted just before the tap, so an equal count afterwards proves that declining sent no
    // request at all.
    const std::size_t sent = socket.Requests().size();
    TapNode(*banners[0]->panel().Find("Decline"));
    EXPECT_EQ(socket.Requests().size(), sent);
    Step(0.6);
    EXPECT_TRUE(Shown().empty());

    // Declining does not mute the table: the same invitation raises a fresh banner, whose accept
    // names the sender and the table.
    Push("IPR", Invitation("t7"));
    Step(0.6);
    TapNode(*Shown().at(0)->panel().Find("Accept"));
    EXPECT_EQ(LastRequest()["en"], "AIPR");
    EXPECT_EQ(LastRequest()["data"], (Json{{"userName", "Aarav"}, {"tbid", "t7"}}));
}

TEST_F(Banners, EachArrivalHasItsOwnBannerGoneAfterElevenSeconds) {
    Push("ABR", {{"un", "Bella"}, {"s", "p2"}, {"_id", "r1"}});
    Push("InviteFromLeaderboard", {{"un", "Chen"}, {"s", "p3"}, {"_id", "r2"}});
    Step(0.6);
    EXPECT_EQ(Shown().size(), 2u);
    // At 0.6 + 10.0 = 10.6 seconds both banners still stand; 1.2 more makes 11.8, past the eleven.
    Step(10.0);
    EXPECT_EQ(Shown().size(), 2u);
    Step(1.2);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace corvanta::testing
