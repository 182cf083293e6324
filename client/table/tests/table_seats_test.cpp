// The table shell and the seats: mapping, rings, lives, fees, leaving, the countdown, options.
#include <algorithm>
#include <cmath>

#include "client/overlays/alert_ui.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/scene/canvas_space.hpp"

namespace corvanta::testing {
namespace {

// Fills all four seats and gives the local player's id to localSeat. A value outside 0 to 3 would
// leave the table without a local player.
std::vector<SeatPlan> FourSeats(int localSeat) {
    std::vector<SeatPlan> seats;
    for (int si = 0; si < 4; ++si) {
        seats.push_back(
            {si == localSeat ? kMe : "p" + std::to_string(si), "P" + std::to_string(si), si});
    }
    return seats;
}

class TableSeats : public TableFixture {};

// Sends four full snapshots to the same table, so it also shows that each one replaces the players
// of the one before: the count stays at 4.
TEST_F(TableSeats, LocalPlayerSitsAtPositionZeroWhateverItsSeat) {
    for (int local = 0; local < 4; ++local) {
        Snapshot(FourSeats(local), 4);
        ASSERT_EQ(table().Players().size(), 4u);
        for (int si = 0; si < 4; ++si) {
            HUDPlayer* player = Seat(si);
            ASSERT_NE(player, nullptr);
            // Seats are turned so that the local one lands on 0. The added 4 keeps the remainder
            // from going negative: for local 3 and seat 0, (0 - 3 + 4) % 4 is 1.
            const int expected = (si - local + 4) % 4;
            EXPECT_EQ(player->posSeatIndex, expected) << "local " << local << " seat " << si;
            EXPECT_EQ(player->node().localPosition(), table().SeatAnchor(expected).localPosition());
            // The anchor marks a free seat, so it is hidden while a player sits on it.
            EXPECT_FALSE(table().SeatAnchor(expected).activeSelf());
        }
        EXPECT_TRUE(Seat(local)->isLocalUser());
    }
}

// The same turn with its results written out, so it does not depend on the formula in the test
// above.
TEST_F(TableSeats, SeatTwoSeesSeatsThreeZeroOneAtPositionsOneTwoThree) {
    Snapshot(FourSeats(2), 4);
    EXPECT_EQ(Seat(3)->posSeatIndex, 1);
    EXPECT_EQ(Seat(0)->posSeatIndex, 2);
    EXPECT_EQ(Seat(1)->posSeatIndex, 3);
}

TEST_F(TableSeats, AJoinNamingASeatedPlayerAddsNoSecondDisplay) {
    Snapshot({{kMe, "Me", 0}}, 3);
    const Json joined = SeatEntry({"p1", "Aarav", 1, 4000, "r1"});
    Push("JT", joined);
    // The same message again must change nothing: the local player and Aarav make two.
    Push("JT", joined);
    Step(0.1);
    EXPECT_EQ(table().Players().size(), 2u);
    EXPECT_EQ(Seat(1)->player_.userName, "Aarav");
}

// Follows one turn of the local player, with all times counted from the UTS push.
TEST_F(TableSeats, TurnRingStaysEmptyThenFillsBlinksTicksAndExpires) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2, "RoundStarted");
    Push("UTS", {{"nt", 0}, {"cc", 13}});
    HUDPlayer& me = *Seat(0);
    // The ring is still empty at 1.4 s although the timer is already valid, so an empty ring does
    // not mean that no turn is running.
    Step(1.4);
    EXPECT_EQ(me.ringFill(), 0);
    EXPECT_TRUE(me.validTimer);
    EXPECT_TRUE(table().isValidTimer);
    // Written as differences so that the moments stay readable: this stops at 22.4 s, just before
    // the ticking. A ring filling over the 30 s from 1.5 to 31.5 stands at 20.9 / 30, about 0.7.
    Step(22.5 - 1.4 - 0.1);
    EXPECT_NEAR(me.ringFill(), 0.7, 0.01);
    EXPECT_FALSE(me.tickAudible());
    Step(0.3);
    EXPECT_TRUE(me.tickAudible());
    const auto first = me.ringColor();
    Step(1.0);
    EXPECT_NE(me.ringColor(), first);  // blinking between green and red
    // The steps so far reach 23.7 s and this one adds 7.5, stopping at 31.2 s, shortly before the
    // turn runs out. The next step crosses 31.5 s.
    Step(31.5 - 22.5 - 1.3 - 0.2);
    EXPECT_TRUE(me.validTimer);
    Step(0.4);
    EXPECT_FALSE(me.validTimer);
    EXPECT_EQ(me.ringFill(), 0);
    EXPECT_FALSE(me.tickAudible());
    // The deck must stop taking taps once the time is up, along with the ring and the sound.
    EXPECT_FALSE(table().deckTapOn());
}

TEST_F(TableSeats, AnOpponentsRingNeverTicks) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2, "RoundStarted");
    Push("UTS", {{"nt", 1}});
    // Well past the point at which the local player's ring starts to tick, so silence here is due
    // to whose turn it is.
    Step(25);
    EXPECT_GT(Seat(1)->ringFill(), 0.7);
    EXPECT_FALSE(Seat(1)->tickAudible());
    Push("UTS", {{"nt", 0}});
    Step(0.1);
    EXPECT_EQ(Seat(1)->ringFill(), 0);  // the turn moved on: the old ring resets
}

TEST_F(TableSeats, TimeOutsGreyTheRightmostLives) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2, "RoundStarted");
    for (int count : {0, 1, 2, 3}) {
        // The count is a total, not an increase. With 2 the icons from index 3 - 2 = 1 on are
        // lost, which leaves the leftmost.
        Push("TUT", {{"turnSeatIndex", 1}, {"TimeOutCount", count}});
        const LifeHandler& lives = Seat(1)->lifeHandler;
        for (int icon = 0; icon < 3; ++icon) {
            EXPECT_EQ(lives.lost(icon), icon >= 3 - count) << count << " " << icon;
        }
    }
    EXPECT_EQ(NoticeText(), "Aarav timed out");
}

TEST_F(TableSeats, EntryFeesLeaveOpponentsAtOnceAndLandInThePot) {
    Snapshot({{kMe, "Me", 0, 5000}, {"p1", "Aarav", 1, 4000}, {"p2", "Bella", 2, 0}}, 3);
    // The last element is not a seat number and must be passed over without upsetting the other
    // three.
    Push("CBV", {{"s", Json::array({0, 1, 2, "x"})}});
    EXPECT_EQ(NoticeText(), "Collecting entry amount coins...");
    // The fee is 100, taken from the opponents' displays as soon as the message arrives: 4000
    // becomes 3900.
    EXPECT_EQ(Seat(1)->player_.userCoins, 3900);
    EXPECT_EQ(Seat(2)->player_.userCoins, 0);     // a player without chips is not taken below zero
    EXPECT_EQ(Seat(0)->player_.userCoins, 5000);  // the server's chip event moves the local balance
    // The stacks settle on the pot long before it takes their amounts: they pass beneath its
    // plate and fade there, so its number stays readable.
    const engine::Node* flights = table().node().Find("CoinFlights");
    const engine::Node* bar = table().node().Find("TopBar");
    ASSERT_NE(flights, nullptr);
    ASSERT_NE(bar, nullptr);
    // Later siblings are drawn on top, so a lower index puts the flying stacks under the bar.
    EXPECT_LT(flights->GetSiblingIndex(), bar->GetSiblingIndex());
    // One stack for each seat, Bella's included although she has no chips, so the pot below grows
    // by 3 x 100 = 300.
    ASSERT_EQ(flights->childCount(), 3u);
    // At 1 s the stacks have already faded while the pot still reads 0; it takes the whole sum by
    // 1.6 s.
    Step(1.0);
    EXPECT_EQ(table().tableAmount(), 0);
    for (std::size_t i = 0; i < flights->childCount(); ++i) {
        const auto* fade = flights->child(i).GetComponent<engine::gfx::CanvasGroup>();
        ASSERT_NE(fade, nullptr);
        EXPECT_LT(fade->alpha(), 0.1f);
    }
    Step(0.6);
    EXPECT_EQ(table().tableAmount(), 300);
    EXPECT_EQ(table().potText(), "300");
    Push("updateUserChips", {{"chips", 4900}, {"inTable", 0}});
    EXPECT_EQ(Seat(0)->player_.userCoins, 4900);
}

// The seat stays occupied and changes its name and picture in place.
TEST_F(TableSeats, LeavingWithTakeOverKeepsTheSeatAsComputer) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1, 4000, "r1"}}, 2);
    Push("LT", {{"uid", "p1"}, {"si", 1}, {"isComputer", 1}});
    ASSERT_NE(Seat(1), nullptr);
    EXPECT_EQ(Seat(1)->player_.userName, "Computer");
    EXPECT_EQ(Seat(1)->player_.profileUrl, "computer");
    EXPECT_EQ(Seat(1)->parts().picture->sprite(), graphics.pictures().Find("Robot/computer"));
}

TEST_F(TableSeats, LeavingWithoutTakeOverShowsTheFreeSeatWithOrWithoutCode) {
    // The free seat must look the same at an open table and at one with a join code: the anchor's
    // second child is shown and the first hidden.
    for (const char* code : {"", "K7Q2"}) {
        Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2, "", {{"joinCode", code}});
        engine::Node& anchor = table().SeatAnchor(1);
        EXPECT_FALSE(anchor.activeSelf());
        Push("LT", {{"uid", "p1"}, {"si", 1}, {"isComputer", 0}});
        Step(0.1);
        EXPECT_EQ(Seat(1), nullptr);
        EXPECT_TRUE(anchor.activeSelf());
        EXPECT_FALSE(anchor.child(0).activeSelf()) << code;
        EXPECT_TRUE(anchor.child(1).activeSelf()) << code;
    }
}

TEST_F(TableSeats, LeavingOurselvesOpensTheDashboardAndClearsTheTable) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2);
    std::vector<std::string> routed;
    // The callback writes to a local vector, so it is unsubscribed before that vector goes out of
    // scope.
    const auto id = scene->gs().OnOpenUI.Subscribe(
        [&routed](const std::string& name) { routed.push_back(name); });
    Push("LT", {{"uid", kMe}, {"si", 0}, {"isComputer", 0}});
    Step(0.1);
    scene->gs().OnOpenUI.Unsubscribe(id);
    EXPECT_TRUE(table().Players().empty());
    EXPECT_FALSE(table().isShown());
    // Comparing the whole list also catches a second, repeated routing.
    EXPECT_EQ(routed, std::vector<std::string>{"Dashboard"});
}

TEST_F(TableSeats, CountdownCountsLocksTheBackButtonAndAnnouncesTheStart) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2);
    Push("RTS", {{"RTS", 10}});
    // Each pass checks the line first and then lets its second run out. The back button is locked
    // from 3 downwards.
    for (int i = 10; i >= 1; --i) {
        EXPECT_EQ(table().waitText(), "Game starting in " + std::to_string(i) + " second(s)...");
        EXPECT_EQ(table().backInteractable(), i > 3) << i;
        Step(1.0);
    }
    EXPECT_EQ(table().waitText(), "");
    // The line is already empty but the start is not yet announced, so the button stays locked
    // until the notice appears.
    EXPECT_FALSE(table().backInteractable());
    Step(0.35);
    EXPECT_EQ(NoticeText(), "Game starting...");
    EXPECT_TRUE(table().backInteractable());
}

TEST_F(TableSeats, CountdownFallsBackToTheWaitingMessageWhenAPlayerLeaves) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2);
    Push("RTS", {{"RTS", 5}});
    Step(1.0);
    Push("LT", {{"uid", "p1"}, {"si", 1}, {"isComputer", 0}});
    // The countdown may find out at its next tick that too few players are left, so the text is
    // checked after a full second.
    Step(1.1);
    EXPECT_EQ(table().waitText(), "Searching for the players to start the game.");
    EXPECT_TRUE(table().backInteractable());
    // A join code changes the waiting line from a search to an invitation.
    Snapshot({{kMe, "Me", 0}}, 2, "", {{"joinCode", "K7Q2"}, {"ap", 1}});
    EXPECT_EQ(table().waitText(), "Invite your friends to play the game.");
}

TEST_F(TableSeats, APrivateTablesCodeSitsClearOfThePilesAndTheSeats) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}, {"p2", "Bella", 2}, {"p3", "Chen", 3}}, 4, "",
             {{"joinCode", "K7Q2"}});
    const engine::Node* code = table().node().Find("TopBar/PrivateCode");
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(code->activeInHierarchy());
    const engine::Rect plate = DrawnRect(*code);
    for (const char* path : {"TopBar/Back", "TopBar/Pot", "TopBar/Description"}) {
        const engine::Node* other = table().node().Find(path);
        ASSERT_NE(other, nullptr) << path;
        EXPECT_FALSE(Overlap(plate, DrawnRect(*other))) << path;
    }
    // The piles grow in at the deal: their cards' places.
    for (const engine::Vec3 mark : {table::kDeckMark, table::kOpenPileMark}) {
        // The marks are in the table's own space; they are converted to canvas pixels to be
        // compared with the drawn rectangles.
        const engine::gfx::Point at =
            engine::gfx::WorldToCanvasPixel(table().node().TransformPoint(mark));
        const engine::Vec2 size = table::kPileCardSize;
        // The mark is the middle of the pile, so half the card size is taken off to get the corner
        // of the rectangle.
        EXPECT_FALSE(Overlap(plate, {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y}))
            << mark.x;
    }
    for (int si = 1; si < 4; ++si) {
        EXPECT_FALSE(Overlap(plate, DrawnRect(Seat(si)->node()))) << si;
    }
}

// A raised card at either end of a full hand stays clear of the buttons at the table's side.
TEST_F(TableSeats, RaisedHandCardsLeaveTheSideButtonsClear) {
    const std::vector<std::string> hand = {"1-k-5", "1-k-6",  "1-k-7",  "1-l-9", "1-c-9",
                                           "1-f-9", "2-k-2",  "1-l-12", "2-c-4", "1-f-1",
                                           "2-l-3", "1-c-13", "2-f-8",  "2-k-4"};
    Snapshot({{kMe, "Me", 0, 5000, "-1", "PPC", hand}, {"p1", "Aarav", 1, 5000, "r1", "p", {}}}, 2,
             "RoundStarted", {{"tos", 0}, {"Timer", 20}, {"throwCardPile", {"2-l-7"}}});
    // Gives the deal time to finish; the cards have to be in their final places before they are
    // measured.
    Step(3.0);
    ASSERT_EQ(table().UserCards().size(), 14u);
    // The first and last of the 14 cards are the ones nearest to the buttons at the sides.
    for (std::size_t end : {std::size_t{0}, std::size_t{13}}) {
        CardCell& card = *table().UserCards()[end];
        Tap(card.code());
        Step(0.3);
        ASSERT_TRUE(card.isCardUp) << card.code();
        for (const char* path : {"TopBar/Chat", "TopBar/Emoji", "TopBar/CardStyle"}) {
            const engine::Node* button = table().node().Find(path);
            ASSERT_NE(button, nullptr) << path;
            ASSERT_TRUE(button->activeInHierarchy()) << path;
            EXPECT_FALSE(Overlap(DrawnRect(card.node()), DrawnRect(*button)))
                << card.code() << " " << path;
        }
        // A second tap lowers the card again, so the other end is measured without it.
        Tap(card.code());
        Step(0.3);
    }
}

TEST_F(TableSeats, OptionsRefuseWithTheirNotices) {
    // A table for two, so the single join below fills it and turns the invitation from a request
    // into a refusal.
    Snapshot({{kMe, "Me", 0}}, 2);
    table().OnPlayingOptionClick("emoji");
    EXPECT_EQ(NoticeText(), "Please wait for players!");
    table().OnPlayingOptionClick("chat");
    EXPECT_EQ(NoticeText(), "Please wait for players!");
    table().OnPlayingOptionClick("invite");
    EXPECT_EQ(LastRequest().value("en", ""), "ITF");
    Push("JT", SeatEntry({"p1", "Aarav", 1}));
    table().OnPlayingOptionClick("invite");
    EXPECT_EQ(NoticeText(), "No seat(s) available!");
    table().OnPlayingOptionClick("getcoins");
    EXPECT_EQ(NoticeText(), "We are preparing reward video ads for you, Please try again later!");
    // With an opponent seated the option gets past the waiting check and gives a different notice.
    table().OnPlayingOptionClick("emoji");
    EXPECT_EQ(NoticeText(), "The emoji picker is not built yet.");
    table().OnPlayingOptionClick("rules");
    EXPECT_EQ(NoticeText(), "The rules page is not built yet.");
}

TEST_F(TableSeats, MenuOpensAndClosesAndBackAsksBeforeLeaving) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2);
    table().OnPlayingOptionClick("menu");
    Step(0.5);
    EXPECT_TRUE(table().menuOpen());
    // Pressed while the menu is open: one click has to close the menu and bring up the question.
    table().OnPlayingOptionClick("back");
    Step(0.5);
    EXPECT_FALSE(table().menuOpen());
    EXPECT_EQ(scene->alert().title(), "LEAVE GAME");
}

TEST_F(TableSeats, CardStyleTwiceReturnsBothMarks) {
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}}, 2);
    // Read before the first click, as the second has to bring both marks back to exactly these
    // places.
    const float mark0 = table().cardStyleMarkY(0), mark1 = table().cardStyleMarkY(1);
    table().OnPlayingOptionClick("changecard");
    Step(0.4);
    EXPECT_EQ(scene->gs().state().card_selection_index, 1);
    EXPECT_EQ(table().cardStyleMarkY(0), 0);
    EXPECT_EQ(table().cardStyleMarkY(1), -150);
    table().OnPlayingOptionClick("changecard");
    Step(0.4);
    EXPECT_EQ(scene->gs().state().card_selection_index, 0);
    EXPECT_EQ(table().cardStyleMarkY(0), mark0);
    EXPECT_EQ(table().cardStyleMarkY(1), mark1);
}

TEST_F(TableSeats, PicturesShowTheDefaultUntilADownloadArrives) {
    // The local player's picture is a number found among the built-in avatars. Aarav's is a path
    // to download, and its space has to be escaped in the request.
    Snapshot({{kMe, "Me", 0, 5000, "7"}, {"p1", "Aarav", 1, 5000, "pics/a b.png"}}, 2);
    EXPECT_EQ(Seat(0)->parts().picture->sprite(), graphics.pictures().Find("Avatar/7"));
    EXPECT_EQ(Seat(1)->parts().picture->sprite(), graphics.pictures().Find("Profile/default"));
    // The answer is a refusal, so the default picture must still be there after the next frames.
    ASSERT_TRUE(http.Answer("http://127.0.0.1:8642/pics/a%20b.png", FakeHttp::Refused()));
    Step(0.1);
    EXPECT_EQ(Seat(1)->parts().picture->sprite(), graphics.pictures().Find("Profile/default"));
}

}  // namespace
}  // namespace corvanta::testing
