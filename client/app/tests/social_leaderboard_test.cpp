// The leaderboard: top-three cards, the all-time list with its pinned own row, tabs and taps.
#include "client/app/tests/social_fixture.hpp"
#include "client/social/rank/rank_cell.hpp"
#include "client/social/rank/rank_ui.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta::testing {
namespace {

// Pushes leaderboard answers and checks what the board shows for them. Row and TopUsers build the
// payloads; the first push opens the board, and later ones reuse it and switch it to their own
// tab, so Board() is usable only after a push. The all-time tab joins topUsers with ownUser and
// keeps two pinned copies of the player's row for when the row itself is scrolled out of the
// window. ScrollTo moves the list's content and steps once, so that the pins and rows have caught
// up before a test reads them.
Json Row(const std::string& id, const std::string& name, int won, int rank = 0) {
    Json row = {{"_id", id},    {"un", name},           {"lvc", 3},
                {"pp", "2"},    {"chips", 12500 + won}, {"gameWonCount", won},
                {"io", won % 2}};
    if (rank > 0) row["rank"] = rank;
    return row;
}

// Wins drop by one a place from 900, so the rows come in ranking order. The default meAt of -1
// matches no index and leaves the player out; TopUsers(4, 1) gives Player 1, Me, Player 3 and
// Player 4 with 900, 899, 898 and 897 wins.
Json TopUsers(int count, int meAt = -1) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back(
            i == meAt ? Row(kMe, "Me", 900 - i)
                      : Row("p" + std::to_string(i), "Player " + std::to_string(i + 1), 900 - i));
    }
    return rows;
}

class Leaderboard : public SocialFixture {
  protected:
    RankUI& Board() { return *RankUI::Inst(); }
    static std::string Name(const RankCell& cell) { return cell.parts().usernameTxt->text(); }
    // A switched-off rank text reads as "medal", so a test that expects a number fails when the
    // cell shows none.
    static std::string RankText(const RankCell& cell) {
        return cell.parts().rankTxt->node().activeSelf() ? cell.parts().rankTxt->text() : "medal";
    }
    // Scrolls the all-time list so the window starts `travel` units below the list's top.
    void ScrollTo(float travel) {
        engine::Node& content = *Board().scroller().content();
        // At 2.5 row heights the list's top meets the window's top, so the travel is added to
        // that.
        content.SetLocalPosition({0, RankUI::kRowHeight * 2.5f + travel, 0});
        Step(0.1);
    }
};

TEST_F(Leaderboard, TopThreeMarksThePlayerAndHidesTheFourthWhenAlreadyShown) {
    Push("TodayTop3", TopUsers(4, 1));
    Step(0.5);
    ASSERT_TRUE(RankUI::Inst());
    EXPECT_TRUE(Board().top3Shown());
    EXPECT_FALSE(Board().allShown());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Board().topCell(i).node().activeSelf()) << i;
    EXPECT_EQ(Name(Board().topCell(1)), "YOU");
    EXPECT_EQ(Name(Board().topCell(0)), "Player 1");
    EXPECT_TRUE(Board().sparkleShown());
    // Four rows were sent, but the player already stands on the second card, so the fourth stays
    // hidden.
    EXPECT_FALSE(Board().topCell(3).node().activeSelf());
    EXPECT_EQ(Board().rankingText(), "Top performers by games won today");
    EXPECT_FALSE(Board().tabInteractable(0));
    EXPECT_TRUE(Board().tabInteractable(1));

    Json weekly = TopUsers(4, 3);
    // The player is fourth in the array but has rank 57, and the card must show the rank sent, not
    // the position.
    weekly[3]["rank"] = 57;
    Push("WeeklyTop3", weekly);
    Step(0.1);
    ASSERT_EQ(RankUI::Inst().get(), &Board());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Board().topCell(i).node().activeSelf()) << i;
    EXPECT_EQ(Name(Board().topCell(3)), "YOU");
    EXPECT_EQ(RankText(Board().topCell(3)), "57");
    EXPECT_EQ(Board().rankingText(), "Top performers by games won in week");
}

TEST_F(Leaderboard, EmptyTopThreeSaysSoPerTab) {
    Push("TodayTop3", Json::array());
    Step(0.5);
    EXPECT_FALSE(Board().top3Shown());
    EXPECT_TRUE(Board().top3EmptyShown());
    EXPECT_EQ(Board().emptyText(),
              "Oops! Look like there are no players available on Today's TOP 3 Positions, Please "
              "check again later.");
    Push("WeeklyTop3", Json::array());
    Step(0.1);
    EXPECT_EQ(Board().emptyText(),
              "Oops! Look like there are no players available on Weekly's TOP 3 Positions, Please "
              "check again later.");
    // An object with neither topUsers nor ownUser counts as an empty list.
    Push("AllleaderBoard", Json::object());
    Step(0.1);
    EXPECT_TRUE(Board().allShown());
    // The all-time tab uses the same empty text as the top-three tabs, so this is true here too.
    EXPECT_TRUE(Board().top3EmptyShown());
    EXPECT_EQ(Board().emptyText(),
              "Oops! Look like there are no players available on rank, Please check again later.");
    EXPECT_TRUE(Board().leaderboardData().empty());
    EXPECT_EQ(Board().view(), -1);  // no own row: nothing to pin
}

TEST_F(Leaderboard, AllTimeAppendsTheOwnRowWithItsServerRank) {
    // The twenty top users do not include the player, so the own row is added as the 21st and
    // keeps rank 57 instead of becoming 21.
    Push("AllleaderBoard", {{"topUsers", TopUsers(20)}, {"ownUser", Row(kMe, "Me", 40, 57)}});
    Step(0.5);
    ASSERT_EQ(Board().leaderboardData().size(), 21u);
    EXPECT_EQ(Board().leaderboardData().back().id, kMe);
    EXPECT_EQ(Name(Board().yourRank(1)), "YOU");
    EXPECT_EQ(RankText(Board().yourRank(1)), "57");
    EXPECT_TRUE(Board().pinShown(1));
    // The list is 21 rows high, so this travel leaves its last 400 units below the window's top
    // and brings the own row into view.
    ScrollTo(21 * RankUI::kRowHeight - 400);
    RankCell* own = nullptr;
    for (RankCell* row : Board().listRows()) {
        // Inactive cells are passed over, so the row counts only when it is really on show.
        if (row->userId() == kMe && row->node().activeSelf()) own = row;
    }
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(RankText(*own), "57");
    EXPECT_EQ(Board().view(), -1);

    // Without a rank the own row shows a dash, never a place the server did not give.
    Push("AllleaderBoard", {{"topUsers", TopUsers(3)}, {"ownUser", Row(kMe, "Me", 0)}});
    Step(0.1);
    EXPECT_EQ(RankText(Board().yourRank(0)), "-");
}

TEST_F(Leaderboard, PinnedOwnRowFollowsTheScroll) {
    // The player is at index 10 with 900 - 10 = 890 wins and rank 11, the same as in ownUser. The
    // list must stay at 30, since an own row that is already there is not added twice.
    Push("AllleaderBoard", {{"topUsers", TopUsers(30, 10)}, {"ownUser", Row(kMe, "Me", 890, 11)}});
    Step(0.5);
    EXPECT_EQ(Board().leaderboardData().size(), 30u);
    // view() tells where the own row lies: 1 is below the window, 0 above it, and -1 inside it or
    // absent. The first two are also the index of the pin shown. The scrolls below pass through 1,
    // -1 and 0 in turn.
    EXPECT_EQ(Board().view(), 1);
    EXPECT_TRUE(Board().pinShown(1));
    EXPECT_FALSE(Board().pinShown(0));
    ScrollTo(600);
    EXPECT_EQ(Board().view(), -1);
    EXPECT_FALSE(Board().pinShown(0));
    EXPECT_FALSE(Board().pinShown(1));
    ScrollTo(1200);
    EXPECT_EQ(Board().view(), 0);
    EXPECT_TRUE(Board().pinShown(0));
    EXPECT_FALSE(Board().pinShown(1));
}

TEST_F(Leaderboard, TabsAndRowsSendTheirRequests) {
    Push("TodayTop3", TopUsers(3, 2));
    Step(0.5);
    const std::size_t sent = socket.Requests().size();
    // The tab is already open, so the click asks for nothing.
    Board().OnUIBtnClick("TodayTop3");
    EXPECT_EQ(socket.Requests().size(), sent);
    Board().OnUIBtnClick("AllleaderBoard");
    EXPECT_EQ(LastRequest()["en"], "AllleaderBoard");
    Board().topCell(2).onProfileOpen();  // the player's own card
    EXPECT_EQ(LastRequest()["en"], "AllleaderBoard");
    Push("TodayTop3", TopUsers(3, 2));  // any answer lifts the loading overlay
    Step(0.1);
    TapNode(Board().topCell(0).node());
    EXPECT_EQ(LastRequest()["en"], "MP");
    // Ids count from 0 and names from 1, so the first card, Player 1, is p0.
    EXPECT_EQ(LastRequest()["data"]["uid"], "p0");

    Board().OnUIBtnClick("close");
    Step(0.6);
    EXPECT_FALSE(RankUI::Inst());
}

// Each tab with its rows, the pinned own row at both ends and the empty lists, for the gallery.
class LeaderboardGallery : public Leaderboard {
  protected:
    // Set in the constructor, which runs before SetUp, so the flag is there when the fixture
    // prepares the test.
    LeaderboardGallery() { galleryOnly = true; }
};

TEST_F(LeaderboardGallery, EveryTab) {
    Json today = TopUsers(4, 3);
    today[0]["un"] = "Maximiliano Fernández-Castellanos";
    today[3]["rank"] = 12;
    Push("TodayTop3", today);
    Step(0.8);
    Shoot("rank-today");
    Push("WeeklyTop3", TopUsers(4, 0));
    Step(0.5);
    Shoot("rank-weekly-me-first");
    Push("WeeklyTop3", Json::array());
    Step(0.3);
    Shoot("rank-weekly-empty");
    Json all = TopUsers(40);
    all[1]["un"] = "Maximiliano Fernández-Castellanos de la Vega";
    // With 40 other rows above it, the own row is the 41st and lies below the window, which brings
    // up the bottom pin.
    Push("AllleaderBoard", {{"topUsers", all}, {"ownUser", Row(kMe, "Me", 12, 1234)}});
    Step(0.5);
    Shoot("rank-all-bottom-pin");
    // Index 2 has 900 - 2 = 898 wins and rank 3. Scrolling by 800 leaves that row above the
    // window, so the top pin shows.
    Push("AllleaderBoard", {{"topUsers", TopUsers(30, 2)}, {"ownUser", Row(kMe, "Me", 898, 3)}});
    Step(0.2);
    ScrollTo(800);
    Step(0.3);
    Shoot("rank-all-top-pin");
    Push("AllleaderBoard", {{"topUsers", Json::array()}, {"ownUser", Json::object()}});
    Step(0.3);
    Shoot("rank-all-empty");
}

}  // namespace
}  // namespace corvanta::testing
