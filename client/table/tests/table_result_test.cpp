// The result screen: rows, badges and totals, winner marks and chips, the countdown with its
// background catch-up, the buttons, play again, the bubble, the experience popup, the going-out
// label and the waiting-for-players screen the table holds between games.
#include "client/model/text/format_number.hpp"
#include "client/overlays/preloader.hpp"
#include "client/table/result/result_cell.hpp"
#include "client/table/result/result_ui.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "engine/core/node.hpp"

namespace corvanta::testing {
namespace {

// One player's line in a result push. The fields keep the short keys of the message, and the
// defaults describe a player who did not win, so a loser's plan can stop after the cards.
struct EntryPlan {
    int si;
    int points;  // gained this round
    int ps;      // total after it
    // Points of the cards still in hand. A row whose player holds cards shows this number on its
    // badge, 15 for Me in the plan below.
    int dw;
    std::vector<std::string> cards;
    bool winner = false;
    // Signed: a negative amount is a winner who still lost chips. Entry adds it to 5000, so 1200
    // arrives as a balance of 6200.
    double winChips = 0;
    bool rummyOut = false;
};

// Turns a plan into the JSON of one entry. RoundPoints gets a single element equal to the total,
// which is why a seat's round history reads {30} after a round that left it on 30.
Json Entry(const EntryPlan& e) {
    Json entry = {{"si", e.si},
                  {"ui", {{"si", e.si}, {"chips", 5000 + e.winChips}}},
                  {"s", "p"},
                  {"inRound", ""},
                  {"ps", e.ps},
                  {"points", e.points},
                  {"dw", e.dw},
                  {"rummyOut", e.rummyOut},
                  {"winChips", e.winChips},
                  {"cards", e.cards},
                  {"RoundPoints", Json::array({e.ps})}};
    // A loser's entry has no such key at all, rather than one holding 0.
    if (e.winner) entry["w"] = 1;
    return entry;
}

// Wraps the entries in the object a result push carries. They keep the order of the plans, and the
// tests list them by seat, so row i belongs to seat i.
Json Pi(const std::vector<EntryPlan>& entries) {
    Json pi = Json::array();
    for (const EntryPlan& e : entries) pi.push_back(Entry(e));
    return {{"pi", pi}};
}

// Aarav went out with 40 points and no rummy-out; Me and Bella hold 15 and 25 points of cards.
const std::vector<EntryPlan> kThreePlayerRound = {
    {0, 0, 30, 15, {"1-k-5", "1-k-6", "2-c-9"}},
    {1, 40, 70, 0, {}, true, 1200},
    {2, 0, 10, 25, {"1-l-2", "1-l-3"}},
};

class TableResult : public TableFixture {
  protected:
    // Seats the first players of three at a table for three with a round running. One leaves the
    // local player alone; more than three would move the erase start past the end of the list.
    void SeatPlayers(int players) {
        std::vector<SeatPlan> seats = {
            {kMe, "Me", 0}, {"p1", "Aarav", 1, 5000, "r1"}, {"p2", "Bella", 2, 5000, "r2"}};
        seats.erase(seats.begin() + players, seats.end());
        Snapshot(seats, 3, "RoundStarted", {{"tos", 1}, {"Timer", 20}});
    }
    // Seats three players and pushes the same entries under either result code. The short step at
    // the end means a test's own steps begin 0.05 s after the push, so Step(0.9) reaches 0.95 s.
    void ThreePlayerRound(const std::string& code = "roundResult") {
        SeatPlayers(3);
        Push(code, Pi(kThreePlayerRound));
        Step(0.05);
    }
    // Dereferences the current result screen, so it may be used only while one exists. Tests in
    // which the screen may have closed check ResultUI::Inst() first.
    ResultUI& screen() const { return *ResultUI::Inst().get(); }
    // Goes through at(), so a missing row throws instead of reading past the end.
    ResultCell& Row(std::size_t i) const { return *screen().rows().at(i); }
    // Lets a test check that a badge has come nearer to its target without fixing the exact path
    // or easing.
    static float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }
};

TEST_F(TableResult, ThreePlayerRoundBadgesFlyToTheWinnersTotalWhichCountsUpToTheServersTotal) {
    ThreePlayerRound();
    ASSERT_TRUE(ResultUI::Inst());
    ASSERT_EQ(screen().rows().size(), 3u);
    EXPECT_EQ(Row(0).parts().playerNameTxt->text(), "You");
    EXPECT_EQ(Row(1).parts().playerNameTxt->text(), "Aarav");
    ResultCell& winner = Row(1);
    EXPECT_TRUE(winner.isRoundWinner);
    // The winner holds no cards, so the badge is not a card count. It reads 25 although the entry
    // gives 40 points; the total still grows by the full 40.
    EXPECT_EQ(winner.badgeValue, 25);
    EXPECT_EQ(Row(0).badgeValue, 15);
    EXPECT_EQ(Row(2).badgeValue, 25);
    EXPECT_EQ(Row(0).parts().cardsParent->childCount(), 3u);
    EXPECT_EQ(winner.parts().cardsParent->childCount(), 0u);
    // Rows up to the round's winner lift their badges above the rows; Bella's stays on hers.
    EXPECT_TRUE(Row(0).badge()->IsChildOf(screen().scoreParent()));
    EXPECT_TRUE(winner.badge()->IsChildOf(screen().scoreParent()));
    EXPECT_FALSE(Row(2).badge()->IsChildOf(screen().scoreParent()));

    // Taken by value before anything moves, so later distances are measured against one fixed
    // point.
    const engine::Vec3 target = winner.parts().totalPtsRect->position();
    // These pointers are used only up to the 1.8 s checks. Badges go away when their flight ends,
    // so after that the test asks the rows for them again.
    engine::Node* mine = Row(0).badge();
    engine::Node* bellas = Row(2).badge();
    engine::Node* winners = winner.badge();
    const engine::Vec3 start = mine->position();
    const engine::Vec3 winnerStart = winners->position();
    EXPECT_EQ(winner.parts().totalPts->text(), "30");  // the total before this round
    Step(0.9);
    EXPECT_EQ(mine->position(), start);  // the others' flights wait 1 s
    EXPECT_EQ(winner.parts().totalPts->text(), "30");
    Step(0.9);  // 1.8 s: flying, the total counting
    EXPECT_LT(Distance(mine->position(), target), Distance(start, target));
    EXPECT_LT(Distance(bellas->position(), target), Distance(start, target));
    EXPECT_EQ(winners->position(), winnerStart);  // the winner's own waits 2 s
    // The bounds are strict: 30 would mean the count has not begun and 70 that it has already
    // ended. The exact number in between depends on the frame.
    const int counting = std::stoi(winner.parts().totalPts->text());
    EXPECT_GT(counting, 30);
    EXPECT_LT(counting, 70);
    Step(0.3);  // 2.1 s: the others' badges are gone, the winner's lasts to 3 s
    EXPECT_EQ(Row(0).badge(), nullptr);
    EXPECT_EQ(Row(2).badge(), nullptr);
    ASSERT_NE(winner.badge(), nullptr);
    // About 3.1 s after the push, past the end of the winner's own flight, so the count must have
    // reached 30 + 40 = 70.
    Step(1.0);
    EXPECT_EQ(winner.parts().totalPts->text(), "70");
    EXPECT_EQ(winner.badge(), nullptr);
    // The deadwood copies stay on their rows for the life of the screen.
    ASSERT_EQ(Row(0).badgeCopies().size(), 1u);
    ASSERT_EQ(Row(2).badgeCopies().size(), 1u);
    EXPECT_TRUE(winner.badgeCopies().empty());
    // The result also reaches the seats behind the screen, which take over the entry's total and
    // its list of round points.
    EXPECT_EQ(Seat(1)->totalPoints, 70);
    EXPECT_EQ(Seat(0)->player_.RoundPoints, (std::vector<std::int32_t>{30}));
}

// Checks the winner's row in three situations, each on a fresh two-player screen, against a
// loser's row that has to stay plain.
TEST_F(TableResult, WinnerMarksDecorationsAndChipsFollowTheEntry) {
    struct Case {
        const char* what;
        EntryPlan entry;
        // Index into resultObjs: 0 is shown for a rummy-out and 1 for going out without one.
        int mark;  // shown winner mark, -1 for none
        int badge;
        std::string chips;
    };
    // The amount takes its sign from winChips: 750 gets a plus, -500 a minus before 500, and 0 no
    // sign. The last case wins the game while holding 5 points of cards, so it gets no mark and
    // its badge is those 5 points.
    const Case cases[] = {
        {"rummy-out", {0, 50, 50, 0, {}, true, 750, true}, 0, 50, "+" + FormatNumber(750)},
        {"went out", {0, 25, 25, 0, {}, true, -500}, 1, 25, "-" + FormatNumber(500)},
        {"game winner holding cards", {0, 0, 10, 5, {"1-k-2"}, true, 0}, -1, 5, FormatNumber(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeatPlayers(2);
        Push("WD", Pi({c.entry, {1, 0, 40, 10, {"1-c-9"}}}));
        Step(0.05);
        const ResultCellParts& mine = Row(0).parts();
        EXPECT_EQ(mine.resultObjs[0]->activeSelf(), c.mark == 0);
        EXPECT_EQ(mine.resultObjs[1]->activeSelf(), c.mark == 1);
        EXPECT_EQ(Row(0).badgeValue, c.badge);
        // The decorations depend on winning alone, so they show even in the case that has no mark.
        for (engine::Node* decoration : {mine.wintag, mine.glow, mine.winBgObj, mine.wonOBJ})
            EXPECT_TRUE(decoration->activeSelf()) << decoration->name();
        EXPECT_EQ(mine.wonAmountTxt->text(), c.chips);
        // The total the count-up starts from: 0 when the game was this one round.
        EXPECT_EQ(mine.totalPts->text(), FormatNumber(c.entry.ps - c.entry.points));
        const ResultCellParts& other = Row(1).parts();
        for (engine::Node* decoration : {other.wintag, other.glow, other.winBgObj, other.wonOBJ})
            EXPECT_FALSE(decoration->activeSelf()) << decoration->name();
        EXPECT_FALSE(other.resultObjs[0]->activeSelf() || other.resultObjs[1]->activeSelf());
        EXPECT_TRUE(screen().celebrating());  // the local player won
        // A result arriving while the screen is open reuses it. Closing it here makes the next
        // case start from a new screen, without decorations left from this one.
        screen().CloseScreen();
        Step(0.05);
    }
}

// The winner's fountains stream their sparks over a second rather than loosing all of them at
// once onto the panel's corners.
TEST_F(TableResult, TheWinnersCelebrationStreamsItsSparks) {
    SeatPlayers(2);
    Push("WD", Pi({{0, 50, 120, 0, {}, true, 2500, true}, {1, 0, 40, 10, {"1-c-9"}}}));
    Step(0.05);
    // The spark bounds scale with this. At 0.05 s each fountain may have loosed one burst at most,
    // and at 0.55 s the count must be above three bursts for each, that is six in all.
    const std::size_t fountains = 2;
    EXPECT_GT(screen().sparks(), 0u);
    EXPECT_LE(screen().sparks(), fountains * ResultUI::kSparksPerBurst);
    Step(0.5);
    EXPECT_GT(screen().sparks(), fountains * ResultUI::kSparksPerBurst * 3);
    // Reaches 3.55 s, when the celebration has to have ended by itself.
    Step(3.0);
    EXPECT_FALSE(screen().celebrating());
}

// Runs both result codes through the same steps and compares the texts of the screen and of the
// table behind it. The round's screen counts from 3 and the game's from 13.
TEST_F(TableResult, EachKindReadsItsTitleCountdownAndButtons) {
    struct Case {
        const char* code;
        const char* title;
        const char* firstLine;
        const char* tableLine;
        bool buttons;
    };
    const Case cases[] = {
        {"roundResult", "SCORECARD", "New round starting in 3 second(s)", "Round result declaring.",
         false},
        {"WD", "GAME RESULT", "New game starting in 13 second(s)", "Game result declaring.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ThreePlayerRound(c.code);
        EXPECT_EQ(screen().title(), c.title);
        EXPECT_EQ(screen().waitText(), c.firstLine);
        EXPECT_EQ(table().waitText(), c.tableLine);
        EXPECT_FALSE(screen().celebrating());  // Aarav won, not the local player
        // At 2.85 s neither kind shows buttons yet; 0.3 s later a game result does and a round
        // result still does not.
        Step(2.8);
        EXPECT_FALSE(screen().buttonsShown());
        // Must stay short. The round's 3 s countdown has just run out at 3.15 s, and the screen is
        // still there to be asked only because closing takes a moment.
        Step(0.3);
        EXPECT_EQ(screen().buttonsShown(), c.buttons);
        EXPECT_EQ(screen().advertReport(), "no advert");
        screen().CloseScreen();
        Step(0.05);
    }
}

TEST_F(TableResult, AGameResultAfterTheLastRoundReusesTheScreenAndRestartsTheCountdown) {
    ThreePlayerRound();
    // Kept to compare addresses after the second result: the same object must be showing it, not a
    // new one.
    ResultUI* first = &screen();
    Step(2.0);
    ASSERT_EQ(screen().waitText(), "New round starting in 1 second(s)");
    // Arrives at about 2 s, when the round's countdown has one second left. The new countdown has
    // to replace that one, not run beside it.
    Push("WD", Pi({{0, 0, 45, 15, {"1-k-5"}}, {1, 25, 95, 0, {}, true, 900}, {2, 0, 35, 25, {}}}));
    Step(0.05);
    ASSERT_EQ(&screen(), first);
    EXPECT_EQ(screen().rows().size(), 3u);
    EXPECT_EQ(screen().title(), "GAME RESULT");
    EXPECT_EQ(screen().waitText(), "New game starting in 13 second(s)");
    // A game result empties the pot and clears every seat's total and round history at once, while
    // the rows go on to show the final scores, such as 95 for Aarav below.
    EXPECT_EQ(table().potText(), FormatNumber(0));
    for (int si : {0, 1, 2}) {
        EXPECT_EQ(Seat(si)->totalPoints, 0) << si;
        EXPECT_TRUE(Seat(si)->player_.RoundPoints.empty()) << si;
    }
    Step(1.5);  // the round's countdown would have closed the screen by now
    ASSERT_TRUE(ResultUI::Inst());
    EXPECT_EQ(screen().waitText(), "New game starting in 12 second(s)");
    // About 3.5 s after the game result, past both the count-up and the moment the buttons appear.
    Step(2.0);
    EXPECT_EQ(Row(1).parts().totalPts->text(), "95");
    EXPECT_TRUE(screen().buttonsShown());
}

// The app leaves for 7 s just after the line shows 10 and no frame runs meanwhile.
TEST_F(TableResult, TimeInTheBackgroundIsTakenOffTheCountdown) {
    ThreePlayerRound("WD");
    // The line starts at 13 and drops by one each second, so after 3 s it reads 10.
    Step(3.0);
    ASSERT_EQ(screen().waitText(), "New game starting in 10 second(s)");
    scene->gs().OnApplicationPause(true);
    // Moves the clock without running a frame, unlike Step, so the countdown can learn of these 7
    // s only when the game returns.
    clock.Advance(7);
    scene->gs().OnApplicationPause(false);
    Step(0.05);
    // The first line after the return is simply the next number. The absence comes off with the
    // following tick: 9, less that second and the 7 away, gives 1.
    EXPECT_EQ(screen().waitText(), "New game starting in 9 second(s)");
    Step(1.0);
    EXPECT_EQ(screen().waitText(), "New game starting in 1 second(s)");
    Step(1.0);
    // The end of the countdown starts a closing phase; the screen still exists here and is gone
    // within the next half second.
    EXPECT_TRUE(screen().closing());
    Step(0.5);
    EXPECT_FALSE(ResultUI::Inst());
    EXPECT_EQ(table().waitText(), "Please wait until new game start.");
}

// Where frames keep running while the window is away, the countdown has counted those seconds
// itself; the return takes nothing more off.
TEST_F(TableResult, AwayWhileFramesRunIsNotTakenOffTwice) {
    ThreePlayerRound("WD");
    Step(3.0);
    ASSERT_EQ(screen().waitText(), "New game starting in 10 second(s)");
    scene->gs().OnApplicationPause(true);
    // Frames run during these seconds, so the line falls from 10 to 3 by its own ticks.
    Step(7.0);
    EXPECT_EQ(screen().waitText(), "New game starting in 3 second(s)");
    scene->gs().OnApplicationPause(false);
    // If the 7 s were taken off again, the next number would be 3 - 1 - 7, below zero, and the
    // screen would close. An ordinary tick gives 2.
    Step(1.0);
    EXPECT_EQ(screen().waitText(), "New game starting in 2 second(s)");
    Step(1.0);
    EXPECT_EQ(screen().waitText(), "New game starting in 1 second(s)");
}

// Runs the same click with an opponent at the table and without one.
TEST_F(TableResult, PlayAgainKeepsTheScreenWithCompanyAndClosesItAlone) {
    for (int players : {2, 1}) {
        SCOPED_TRACE(players);
        SeatPlayers(players);
        std::vector<EntryPlan> entries = {{0, 25, 25, 0, {}, true, 300}};
        if (players == 2) entries.push_back({1, 0, 10, 10, {"1-k-2"}});
        Push("WD", Pi(entries));
        // The buttons come about 3 s after a game result, so the click has to wait for them.
        Step(3.2);
        ASSERT_TRUE(screen().buttonsShown());
        screen().OnResultBtnClick("play");
        EXPECT_EQ(LastRequest()["en"], "playAgain");
        EXPECT_FALSE(screen().buttonsShown());
        Step(0.5);
        // Half a second is enough for the closing phase, so a screen that is still there has
        // really stayed.
        EXPECT_EQ(static_cast<bool>(ResultUI::Inst()), players == 2);
        if (players == 2) {
            // Only the pass with company still has a screen; alone, screen() would have nothing to
            // dereference.
            screen().CloseScreen();
            Step(0.05);
        }
    }
}

// The request and the overlay are checked right after the click, before any frame runs. The screen
// itself needs the following half second to go, and the back button must be usable afterwards.
TEST_F(TableResult, LeaveClosesTheScreenAndAsksToLeaveUnderTheLoadingOverlay) {
    ThreePlayerRound("WD");
    Step(3.2);
    screen().OnResultBtnClick("exit");
    EXPECT_EQ(LastRequest()["en"], "LT");
    EXPECT_TRUE(Preloader::Inst()->isPreloaderOn());
    Step(0.5);
    EXPECT_FALSE(ResultUI::Inst());
    EXPECT_TRUE(table().backInteractable());
}

TEST_F(TableResult, AnotherPlayersPlayAgainPopsTheirBubbleOnly) {
    ThreePlayerRound("WD");
    // A message without a uid names nobody. It comes first so that the zero scales below also show
    // that it popped no bubble.
    Push("playAgain", Json::object());
    Push("playAgain", {{"uid", "p2"}});
    // Long enough for the bubble to finish growing, as its scale is compared with exactly 1; the
    // other rows stay at 0, which hides theirs.
    Step(0.6);
    EXPECT_EQ(Row(2).parts().msg->localScale().x, 1.f);
    EXPECT_EQ(Row(1).parts().msg->localScale().x, 0.f);
    EXPECT_EQ(Row(0).parts().msg->localScale().x, 0.f);
}

TEST_F(TableResult, ExperiencePopupComesTwoSecondsAfterALevelUpOverMyRowOrMySeat) {
    auto popupOver = [](engine::Node& node) { return node.FindChild("XPPopup"); };
    // A game result is used for its 13 s on screen. The steps up to the last check of the row add
    // up to 7.25 s, which a round's 3 s countdown would not outlast.
    ThreePlayerRound("WD");
    // A gain of 0 must bring no popup, so the wait runs past the 2 s at which one would appear.
    Push("LVLUP", {{"xp", 0}, {"lvc", 2}});
    Step(2.1);
    EXPECT_EQ(popupOver(Row(0).parts().playerPic->node()), nullptr);
    Push("LVLUP", {{"xp", 40}, {"lvc", 2}});
    // Stops 0.1 s short of the delay; the next step goes 0.1 s beyond it.
    Step(1.9);
    EXPECT_EQ(popupOver(Row(0).parts().playerPic->node()), nullptr);
    Step(0.2);
    engine::Node* popup = popupOver(Row(0).parts().playerPic->node());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponentInChildren<engine::gfx::Text>()->text(), "<b>+40Xp</b>");
    // Beside the face, not over it, and clear of the name it follows.
    EXPECT_FALSE(Overlap(DrawnRect(*popup), DrawnRect(Row(0).parts().playerPic->node())));
    EXPECT_EQ(scene->gs().state().XP_, 0);
    Step(3.0);
    EXPECT_EQ(popupOver(Row(0).parts().playerPic->node()), nullptr);

    // With no result screen there is no row to hold the popup, so the next one has to appear over
    // the local player's seat.
    screen().CloseScreen();
    Step(0.05);
    Push("LVLUP", {{"xp", 15}, {"lvc", 2}});
    Step(2.1);
    popup = popupOver(Seat(0)->node());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Overlap(DrawnRect(*popup), DrawnRect(*Seat(0)->node().FindChild("Picture"))));
}

TEST_F(TableResult, ANewRoundTimerASnapshotOrLeavingTheScreenClosesItAtOnce) {
    enum class Next { RoundTimer, Snapshot, Dashboard };
    for (Next next : {Next::RoundTimer, Next::Snapshot, Next::Dashboard}) {
        SCOPED_TRACE(static_cast<int>(next));
        // Brings every pass back to the table screen, so the dashboard case can stand anywhere in
        // the list.
        scene->gs().OpenScreenUI("Play");
        ThreePlayerRound();
        ASSERT_TRUE(ResultUI::Inst());
        switch (next) {
            case Next::RoundTimer:
                Push("RTS", {{"RTS", 5}});
                break;
            case Next::Snapshot:
                // SeatPlayers sends a complete snapshot, which replaces the table under the open
                // result.
                SeatPlayers(3);
                break;
            case Next::Dashboard:
                scene->gs().OpenScreenUI("Dashboard");
                break;
        }
        // Far shorter than the closing phase after a countdown: these events have to remove the
        // screen without it.
        Step(0.05);
        EXPECT_FALSE(ResultUI::Inst());
    }
}

TEST_F(TableResult, GoingOutLabelFliesFromTheSeatToTheMiddleAndIsGone) {
    struct Case {
        bool rummyOut;
        const char* title;
    };
    for (const Case& c : {Case{true, "<b>RUMMY OUT!</b>"}, Case{false, "<b>OUT!</b>"}}) {
        SCOPED_TRACE(c.title);
        SeatPlayers(3);
        // The event name is matched as spelled here, so it must not be changed on this side alone.
        Push("thowCardOnDack", {{"si", 2}, {"card", "1-k-4"}, {"rummyOut", c.rummyOut}});
        Step(0.05);
        engine::Node* label = engine.root().Find("Screens/PlayUI/TempCoinParent/TurnLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponentInChildren<engine::gfx::Text>()->text(), c.title);
        // The label's parent has its origin at the middle, so the length of the local position is
        // the distance still to fly.
        const float away = label->localPosition().Length();
        EXPECT_GT(away, 100.f);  // starts at the seat's chips
        Step(1.0);
        EXPECT_NEAR(label->localScale().x, 1.2f, 0.01f);
        EXPECT_LT(label->localPosition().Length(), away);
        // At 1.6 s in all the label is gone, so it is looked up again by path and the earlier
        // pointer is not touched.
        Step(0.55);
        EXPECT_EQ(engine.root().Find("Screens/PlayUI/TempCoinParent/TurnLabel"), nullptr);
    }
}

// Stands in for the lobby's waiting-for-players screen and counts how often it opens.
class TableWaiting : public TableFixture {
  protected:
    // Installs the hook before any snapshot arrives, so the first opening is counted too. The
    // lambda keeps a pointer to the fixture and must not be called after it is destroyed.
    TableWaiting() {
        hooks.openSearchingPlayer = [this](engine::Node& parent) -> engine::Node& {
            ++opened;
            return parent.AddChild("SearchingPlayer");
        };
    }
    bool Shown() const { return table().searchingPlayer() != nullptr; }
    int opened = 0;
};

// Follows the number of openings: 1 when alone, 2 after Aarav leaves, 3 after the result closes.
// Hiding the screen adds nothing, so the count is still 3 on the dashboard.
TEST_F(TableWaiting, WaitingScreenShowsWhileAloneAndGoesWhenPlayersOrResultsCome) {
    Snapshot({{kMe, "Me", 0}}, 3);
    Step(0.05);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(table().waitText(), "Searching for the players to start the game.");
    Push("JT", SeatEntry({"p1", "Aarav", 1}));
    Step(0.05);
    EXPECT_FALSE(Shown());
    // With isComputer at 0 the seat becomes free and the player is alone again; with 1 a computer
    // would keep the seat.
    Push("LT", {{"uid", "p1"}, {"si", 1}, {"isComputer", 0}});
    Step(0.05);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(opened, 2);
    // A game result while alone covers the table; the waiting screen comes back after it.
    Push("WD", {{"pi", Json::array()}});
    Step(0.05);
    EXPECT_FALSE(Shown());
    // Covers the game result's 13 s countdown and its closing phase.
    Step(14.0);
    EXPECT_FALSE(ResultUI::Inst());
    EXPECT_TRUE(Shown());
    scene->gs().OpenScreenUI("Dashboard");
    Step(0.05);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace corvanta::testing
