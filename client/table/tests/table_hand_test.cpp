// The deal, the hand's gestures, the turn buttons, draws, discards, time-outs, reshuffles and
// a rejoin restoring the hand.
#include <algorithm>

#include "client/table/screen/group_frame.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/input/input.hpp"

namespace corvanta::testing {
namespace {

// The order matters to the tests below: the spade run fills places 0 to 2 and the nines 3 to 5,
// and the other seven cards form no group. Expected frames and neighbours are read from these
// places.
const std::vector<std::string> kHand = {"1-k-5", "1-k-6",  "1-k-7",  "1-l-9", "1-c-9",
                                        "1-f-9", "2-k-2",  "1-l-12", "2-c-4", "1-f-1",
                                        "2-l-3", "1-c-13", "2-f-8"};

// Cards whose faces this player may not see, such as an opponent's hand or the deck, are all sent
// as the same code, so just their number counts.
std::vector<std::string> Hidden(std::size_t n) {
    return std::vector<std::string>(n, "0-j-0");
}

class TableHand : public TableFixture {
  protected:
    // Two players seated, the round dealt and the hand settled.
    void Deal(const std::vector<std::string>& hand = kHand, std::string open = "2-l-7") {
        Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1, 5000, "r1"}}, 2);
        Push("SDC", {{"round", 1},
                     {"throwCardPile", open},
                     {"s", Json::array({Json{{"si", 0}, {"cards", hand}},
                                        Json{{"si", 1}, {"cards", Hidden(13)}}})}});
    }
    // Deal() pushes the messages and returns with the cards still on their way. Tests that look at
    // frames or a resting hand run this first; those about the deal in motion step by smaller
    // amounts.
    void Settle() { Step(3.0); }
    void MyTurn() {
        Push("UTS", {{"nt", 0}, {"cc", 13}});
        Step(0.1);
    }
    // Codes come in hand order from left to right, not in the order the cards were raised.
    std::vector<std::string> Raised() const {
        std::vector<std::string> up;
        for (CardCell* card : table().UserCards()) {
            if (card->isCardUp) up.push_back(card->code());
        }
        return up;
    }
    static engine::Vec3 OnThePile() { return table::kOpenPileMark; }
};

TEST_F(TableHand, TwoPlayerDealLandsThirteenEvenlySpacedCardsAndLeavesSeventyNine) {
    Deal();
    Step(1.45);
    const std::vector<CardCell*> hand = table().UserCards();
    ASSERT_EQ(hand.size(), 13u);
    // Thirteen equal slots span the hand's width, with each card at the middle of its slot: the
    // first half a slot in from the left edge, the next a whole slot further.
    const float g = (table::kHandRightX - table::kHandLeftX) / 13;
    for (std::size_t j = 0; j < hand.size(); ++j) {
        EXPECT_NEAR(hand[j]->node().localPosition().x,
                    table::kHandLeftX + g / 2 + static_cast<float>(j) * g, 0.5f)
            << j;
        EXPECT_EQ(hand[j]->node().localPosition().y, table::kHandBaseY);
        EXPECT_EQ(hand[j]->code(), kHand[j]);
    }
    EXPECT_EQ(Seat(1)->totalCards, 13);
    // The shoe of 106 loses two hands of 13 and the open card: 106 - 26 - 1 = 79.
    EXPECT_EQ(table().DECK_CARDS, 79);
    Settle();
    EXPECT_EQ(table().deckCounterText(), "79");
    EXPECT_FALSE(table().isDistributing);
    for (CardCell* card : table().UserCards()) EXPECT_TRUE(card->faceShown());
    ASSERT_NE(table().OpenCard(), nullptr);
    EXPECT_EQ(table().OpenCard()->code(), "2-l-7");
}

// A slow device: the first turn's count (13) lands while the deal is still being animated.
TEST_F(TableHand, ATurnCountArrivingMidDealIsNotCountedOverByTheRestOfTheDeal) {
    Deal();
    // Far enough in for the deal to be running, yet too early for seat 0 to hold all its cards.
    // The two assertions make sure the turn message really lands in between.
    Step(0.4);
    ASSERT_TRUE(table().isDistributing);
    ASSERT_LT(Seat(0)->totalCards, 13);
    MyTurn();
    Settle();
    // The turn message sets the count to 13 outright. Cards that land afterwards must not add to
    // it, or the seat would show more than it holds.
    EXPECT_EQ(Seat(0)->totalCards, 13);
    EXPECT_EQ(Seat(1)->totalCards, 13);
}

TEST_F(TableHand, RegroupingFramesTheSequenceAndTheTrioAndLaysTheHandEvenly) {
    Deal();
    Settle();
    const std::vector<GroupFrame*> frames = table().GroupFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->node().name(), "GPF-1");
    EXPECT_EQ(frames[1]->node().name(), "GPF-2");
    const std::vector<CardCell*> hand = table().UserCards();
    // Each frame starts at its first card's left edge and ends where the next card begins.
    EXPECT_FLOAT_EQ(frames[0]->sourceX, hand[0]->leftPointX());
    EXPECT_FLOAT_EQ(frames[0]->targetX, hand[3]->leftPointX());
    EXPECT_FLOAT_EQ(frames[1]->sourceX, hand[3]->leftPointX());
    EXPECT_FLOAT_EQ(frames[1]->targetX, hand[6]->leftPointX());
    EXPECT_EQ(frames[0]->GrpImg->sprite(), graphics.pictures().Find("Table/frame-1"));
    // Once regrouped, the hand is spaced by the width over 14, one more than its 13 cards, where
    // the fresh deal used the width over 13. Positions worked out for one layout do not fit the
    // other.
    const float step = (table::kHandRightX - table::kHandLeftX) / 14;
    EXPECT_FLOAT_EQ(table().cardGapVal, step);
    // First and last card lie equally far from x = 0, so the hand is centred on the table.
    EXPECT_NEAR(hand.front()->node().localPosition().x + hand.back()->node().localPosition().x, 0,
                0.01);
}

TEST_F(TableHand, DraggingLeftSwapsWithTheNeighbourAndDroppingRegroups) {
    Deal();
    Settle();
    CardCell* third = HandCard("1-k-7");
    CardCell* second = HandCard("1-k-6");
    const float secondX = second->node().localPosition().x;
    third->BeginDrag();
    // Five units left of the neighbour's position is enough to trade places. The y of 200 below
    // the base line is there to show that it gets clamped.
    third->DragTo({secondX - 5, table::kHandBaseY - 200, 0}, -10);
    EXPECT_EQ(third->node().localPosition().y, table::kHandBaseY);  // never below the base line
    EXPECT_EQ(HandCodes()[1], "1-k-7");
    EXPECT_EQ(HandCodes()[2], "1-k-6");
    EXPECT_FLOAT_EQ(second->node().localPosition().x, secondX + table().cardGapVal);
    // Tap() makes this same call and raises the card. At the end of a drag it must leave nothing
    // raised.
    third->Release(third->node().localPosition());
    third->EndDrag();
    EXPECT_TRUE(Raised().empty());
    Settle();
    // 5k 7k 6k no longer ascends: the run is gone, the nines stay framed.
    const std::vector<GroupFrame*> frames = table().GroupFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->tmpList.front()->code(), "1-l-9");
}

TEST_F(TableHand, SelectionOnlyGrowsWhileItStaysAGroupInRaiseOrder) {
    Deal();
    Settle();
    Tap("1-k-5");
    Tap("1-k-6");
    EXPECT_EQ(Raised(), (std::vector<std::string>{"1-k-5", "1-k-6"}));
    EXPECT_TRUE(table().turnButtonShown(1));
    // A nine makes no group with the spades 5 and 6, so it replaces the selection instead of
    // joining it. Button 1, shown for two raised cards, goes away with one.
    Tap("1-l-9");
    EXPECT_EQ(Raised(), (std::vector<std::string>{"1-l-9"}));
    EXPECT_FALSE(table().turnButtonShown(1));
    Tap("1-l-9");
    // The second tap on the nine emptied the selection. Raising 6 and then 5 runs downwards, which
    // is no sequence in raise order, so the 5 replaces the 6.
    Tap("1-k-6");
    Tap("1-k-5");
    EXPECT_EQ(Raised(), (std::vector<std::string>{"1-k-5"}));
}

TEST_F(TableHand, GroupOptionMovesTheSelectionToTheFrontInRaiseOrder) {
    // The run lies at places 1, 3 and 5 with other cards between, so regrouping finds nothing to
    // frame until the player groups it by hand.
    Deal({"1-f-9", "1-l-5", "2-c-1", "1-l-6", "1-k-13", "1-l-7", "2-f-3", "1-k-2", "2-c-8",
          "1-f-11", "2-k-10", "1-c-4", "2-l-12"});
    Settle();
    Tap("1-l-5");
    Tap("1-l-6");
    Tap("1-l-7");
    table().OnGamesOptions("group");
    Settle();
    const auto codes = HandCodes();
    EXPECT_EQ((std::vector<std::string>{codes[0], codes[1], codes[2]}),
              (std::vector<std::string>{"1-l-5", "1-l-6", "1-l-7"}));
    // The player's group becomes number 1 and gets the first frame, in step with its place at the
    // front of the hand.
    EXPECT_EQ(HandCard("1-l-5")->card()->GROUP_N0, 1);
    EXPECT_EQ(table().GroupFrames().front()->node().name(), "GPF-1");
}

TEST_F(TableHand, SortAlternatesValueThenSuit) {
    Deal();
    Settle();
    table().OnGamesOptions("sort");
    Settle();
    // By value, the single ace leads.
    EXPECT_EQ(HandCodes().front(), "1-f-1");
    table().OnGamesOptions("sort");
    Settle();
    // By suit, the spades come first from their lowest card, the 2, and the hand ends on the
    // highest of the f cards, the 9.
    EXPECT_EQ(HandCodes().front(), "2-k-2");
    EXPECT_EQ(HandCodes().back(), "1-f-9");
}

TEST_F(TableHand, DroppingOnThePileDiscardsOnlyAfterDrawing) {
    Deal();
    Settle();
    MyTurn();
    CardCell* card = HandCard("2-f-8");
    // Before the draw, a drop on the pile counts as no more than a tap: the card is raised and
    // nothing is sent.
    card->Release(OnThePile());
    EXPECT_EQ(Raised(), (std::vector<std::string>{"2-f-8"}));
    EXPECT_EQ(Sent("thowCardOnDack"), 0u);
    EXPECT_FALSE(table().turnButtonShown(2));
    table().OnGamesOptions("deck");
    EXPECT_EQ(LastRequest()["en"], "pickPileCard");
    // Tapping the deck just sends the request. The card joins the hand and the deck falls from 79
    // to 78 when the server's answer arrives.
    Push("pickPileCard", {{"card", "2-k-11"}, {"si", 0}});
    Settle();
    EXPECT_EQ(HandCodes().size(), 14u);
    EXPECT_EQ(table().DECK_CARDS, 78);
    EXPECT_TRUE(Raised().empty());  // the regrouping lowers every card
    Tap("2-f-8");
    EXPECT_TRUE(table().turnButtonShown(2));
    EXPECT_FALSE(table().turnButtonShown(3));
    // The discard is applied at once, without waiting for an answer: the card leaves the hand for
    // the pile, and both the turn and the drawn state end here.
    HandCard("2-f-8")->Release(OnThePile());
    EXPECT_EQ(LastRequest()["en"], "thowCardOnDack");
    EXPECT_EQ(LastRequest()["data"]["card"], "2-f-8");
    EXPECT_EQ(HandCodes().size(), 13u);
    EXPECT_EQ(table().OpenCard()->code(), "2-f-8");
    EXPECT_FALSE(table().userTurn);
    EXPECT_FALSE(table().cardTaken);
}

TEST_F(TableHand, DraggingACardOntoThePileWithThePointerDiscardsIt) {
    Deal();
    Settle();
    MyTurn();
    Push("pickPileCard", {{"card", "2-k-11"}, {"si", 0}});
    Settle();
    CardCell* card = HandCard("2-f-8");
    // Table units to canvas pixels: the origin sits at (640, 360) and y is flipped, so the point
    // (100, -200) becomes (740, 560).
    auto pixel = [](engine::Vec3 p) { return engine::gfx::Point{p.x + 640, 360 - p.y}; };
    const engine::Vec3 from = card->node().localPosition();
    engine::gfx::Input& input = graphics.input();
    input.PointerDown(pixel(from));
    Step(0.04);
    // Eight equal moves with a frame after each take the card through the real pointer path. The
    // last has t = 1 and so ends exactly on the pile.
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        input.PointerMove(pixel(from + (OnThePile() - from) * t));
        Step(0.04);
    }
    input.PointerUp(pixel(OnThePile()));
    Step(0.04);
    EXPECT_EQ(LastRequest()["en"], "thowCardOnDack");
    EXPECT_EQ(LastRequest()["data"]["card"], "2-f-8");
    EXPECT_EQ(HandCard("2-f-8"), nullptr);
}

TEST_F(TableHand, DiscardButtonRefusals) {
    Deal();
    Settle();
    MyTurn();
    table().OnGamesOptions("discard");
    EXPECT_EQ(NoticeText(), "Please first take deck or face card.");
    // The draw now comes from the open pile, and the table remembers that code, since the card may
    // not be thrown back in the same turn.
    Push("PickFromThrownCard", {{"card", "2-l-7"}, {"si", 0}});
    Settle();
    EXPECT_EQ(table().pickedOpenCard, "2-l-7");
    table().OnGamesOptions("discard");
    EXPECT_EQ(NoticeText(), "Please select a card to discard and then tap here.");
    Tap("2-l-7");
    // Comparing the request count shows that a refusal stays on the client: the notice appears and
    // the server hears nothing.
    const std::size_t before = socket.Requests().size();
    table().OnGamesOptions("discard");
    EXPECT_EQ(NoticeText(),
              "Cards taken from the Discard Pile cannot be discarded in th same turn.");
    EXPECT_EQ(socket.Requests().size(), before);
    EXPECT_NE(HandCard("2-l-7"), nullptr);
    // With the earlier steps this puts the turn past 35 seconds. No time-out message is pushed, so
    // it is the client's own clock that refuses the discard.
    Step(32);
    Tap("2-f-8");
    table().OnGamesOptions("discard");
    EXPECT_EQ(NoticeText(), "Time-out");
    EXPECT_EQ(socket.Requests().size(), before);
}

TEST_F(TableHand, OpenPileTapDrawsOnceAndNotBeforeTheTurn) {
    Deal();
    Settle();
    // A tap before the player's turn must send nothing, though the open card is already in place.
    table().OpenCard()->OnCardButtonClick();
    EXPECT_EQ(Sent("PickFromThrownCard"), 0u);
    MyTurn();
    EXPECT_TRUE(table().OpenCard()->buttonOn());
    EXPECT_TRUE(table().handIndicatorShown());
    table().OpenCard()->OnCardButtonClick();
    EXPECT_EQ(Sent("PickFromThrownCard"), 1u);
    Push("PickFromThrownCard", {{"card", "2-l-7"}, {"si", 0}});
    Settle();
    EXPECT_FALSE(table().handIndicatorShown());
    // One draw a turn, from either pile: taking the open card also switches off taps on the deck.
    EXPECT_FALSE(table().deckTapOn());
    EXPECT_EQ(table().OpenCard(), nullptr);  // the pile held only that card
}

TEST_F(TableHand, LastCardRaisedShowsDiscardAndFinish) {
    // The "PPC" state restores the seat as having drawn already, as the rejoin test below confirms
    // through cardTaken. That lets the single card be thrown without another draw.
    Snapshot({{kMe, "Me", 0, 5000, "-1", "PPC", {"1-k-5"}},
              {"p1", "Aarav", 1, 5000, "r1", "p", Hidden(3)}},
             2, "RoundStarted", {{"tos", 0}, {"Timer", 20}, {"throwCardPile", {"2-l-7"}}});
    Settle();
    Tap("1-k-5");
    EXPECT_TRUE(table().turnButtonShown(2));
    // Finish is offered beside discard because the raised card is the last one; in the 14-card
    // hand above, button 3 stayed hidden.
    EXPECT_TRUE(table().turnButtonShown(3));
    table().OnGamesOptions("finish");
    EXPECT_EQ(LastRequest()["data"]["card"], "1-k-5");
}

TEST_F(TableHand, OpponentsDrawAndDiscardAndTheReshuffleSweepsThePile) {
    Deal();
    Settle();
    Push("UTS", {{"nt", 1}, {"cc", 13}});
    Push("pickPileCard", {{"card", ""}, {"si", 1}});
    Step(1.0);
    EXPECT_EQ(Seat(1)->totalCards, 14);
    // Builds up a pile to sweep: with the 2-l-7 that opened the round, four cards lie there before
    // the reshuffle.
    for (const char* code : {"1-c-2", "2-f-6", "1-k-12"}) {
        Push("thowCardOnDack", {{"si", 1}, {"card", code}});
        Step(0.5);
    }
    EXPECT_EQ(table().OpenCard()->code(), "1-k-12");
    Push("thowCardOnDack",
         {{"si", 1}, {"card", "2-c-3"}, {"newPickPile", true}, {"pickCardPileCount", 61}});
    EXPECT_EQ(NoticeText(), "Deck Reshuffling");
    Step(1.0);
    // The deck count is taken from the message, not worked out from the cards swept.
    EXPECT_EQ(table().DECK_CARDS, 61);
    std::vector<std::string> pile;
    engine::Node& temp = table().tempCardParent();
    for (std::size_t i = 0; i < temp.childCount(); ++i) pile.push_back(temp.child(i).name());
    // The discard that set off the reshuffle stays behind as the new open card; the four beneath
    // it are gone.
    EXPECT_EQ(pile, (std::vector<std::string>{"2-c-3"}));
    EXPECT_EQ(table().OpenCard()->code(), "2-c-3");
}

TEST_F(TableHand, LocalTimeOutThrowsTheNamedCardToThePile) {
    Deal();
    Settle();
    MyTurn();
    // The player has not drawn, so the server's throw of the card named in "ctth" leaves 12 in
    // hand, not 13.
    Push("TUT", {{"turnSeatIndex", 0}, {"TimeOutCount", 1}, {"ctth", "2-f-8"}});
    Settle();
    EXPECT_EQ(HandCard("2-f-8"), nullptr);
    EXPECT_EQ(HandCodes().size(), 12u);
    EXPECT_EQ(table().OpenCard()->code(), "2-f-8");
    EXPECT_TRUE(Seat(0)->lifeHandler.lost(2));
}

TEST_F(TableHand, RejoinMidTurnRestoresTheHandItsGroupsThePileAndTheTimer) {
    // Fourteen cards, meaning the draw is done, sent in no useful order. With 13 hidden, 2 thrown
    // and 77 in the deck they make up the 106-card shoe.
    const std::vector<std::string> held = {"2-f-8", "1-l-9", "1-k-7",  "1-c-9",  "1-k-5",
                                           "1-f-9", "1-k-6", "2-k-2",  "1-l-12", "2-c-4",
                                           "1-f-1", "2-l-3", "1-c-13", "2-k-11"};
    Snapshot(
        {{kMe, "Me", 0, 5000, "-1", "PPC", held}, {"p1", "Aarav", 1, 5000, "r1", "p", Hidden(13)}},
        2, "RoundStarted",
        {{"tos", 0},
         {"Timer", 20},
         {"throwCardPile", {"2-l-7", "1-c-10"}},
         {"pickCardPile", Hidden(77)}});
    Settle();
    // Sorted by value, with equal values kept in the order sent: the nines stay l, c, f. This
    // brings both groups together for framing.
    EXPECT_EQ(HandCodes(), (std::vector<std::string>{"1-f-1", "2-k-2", "2-l-3", "2-c-4", "1-k-5",
                                                     "1-k-6", "1-k-7", "2-f-8", "1-l-9", "1-c-9",
                                                     "1-f-9", "2-k-11", "1-l-12", "1-c-13"}));
    const std::vector<GroupFrame*> frames = table().GroupFrames();
    ASSERT_EQ(frames.size(), 2u);  // 5 6 7 of spades, and the three nines
    EXPECT_EQ(frames[0]->tmpList.front()->code(), "1-k-5");
    EXPECT_EQ(frames[1]->tmpList.front()->code(), "1-l-9");
    EXPECT_EQ(frames[1]->tmpList.size(), 3u);
    // The thrown pile is listed from the bottom up: its last entry is the open card, its first the
    // one that opened the round.
    EXPECT_EQ(table().OpenCard()->code(), "1-c-10");
    EXPECT_EQ(table().first_open_card, "2-l-7");
    EXPECT_EQ(table().DECK_CARDS, 77);
    EXPECT_TRUE(table().cardTaken);
    EXPECT_TRUE(Seat(0)->isTurn);
    // With 20 of 30 seconds left, the expected fill is (10 - 1.5 + 3.1) / 30, about 0.387. The
    // tolerance of 0.02 allows for 0.6 seconds of drift.
    EXPECT_NEAR(Seat(0)->ringFill(), (30 - 20 - 1.5) / 30.0 + 3.1 / 30, 0.02);
    Tap("2-k-11");
    EXPECT_TRUE(table().turnButtonShown(2));  // no second draw needed
    table().OnGamesOptions("discard");
    EXPECT_EQ(LastRequest()["data"]["card"], "2-k-11");
}

TEST_F(TableHand, CardStyleChangeFadesEveryFaceAndShowsTheOtherStyle) {
    Deal();
    Settle();
    CardCell* card = HandCard("1-k-5");
    ASSERT_EQ(card->card_img().sprite(), graphics.pictures().Find("Cards/k-5"));
    table().OnPlayingOptionClick("changecard");
    // At 0.2 seconds the face is still partly transparent. By 0.6 seconds it is opaque again and
    // shows the new picture, so checking earlier would catch it mid-fade.
    Step(0.2);
    EXPECT_LT(card->card_img().color().a, 140);
    Step(0.4);
    EXPECT_EQ(card->card_img().color().a, 255);
    EXPECT_EQ(card->card_img().sprite(), graphics.pictures().Find("Cards1/k-5"));
    EXPECT_EQ(table().OpenCard()->card_img().sprite(), graphics.pictures().Find("Cards1/l-7"));
}

TEST_F(TableHand, AnOpponentsTimeOutPutsTheTakenOpenCardBack) {
    Deal();
    Settle();
    Push("UTS", {{"nt", 1}, {"cc", 13}});
    Push("PickFromThrownCard", {{"card", "2-l-7"}, {"si", 1}});
    Step(1.0);
    EXPECT_EQ(table().OpenCard(), nullptr);
    // "tctth" names the taken open card, which goes back to the pile. The local time-out above
    // used "ctth" for a card thrown from the hand.
    Push("TUT", {{"turnSeatIndex", 1}, {"TimeOutCount", 1}, {"tctth", "2-l-7"}});
    Step(1.0);
    ASSERT_NE(table().OpenCard(), nullptr);
    EXPECT_EQ(table().OpenCard()->code(), "2-l-7");
    EXPECT_TRUE(table().OpenCard()->faceShown());
    EXPECT_EQ(NoticeText(), "Aarav timed out");
}

TEST_F(TableHand, ADroppedLinkMidTurnComesBackWithTheSameHand) {
    Deal();
    Settle();
    MyTurn();
    Push("pickPileCard", {{"card", "2-k-11"}, {"si", 0}});
    Settle();
    std::vector<std::string> before = HandCodes();
    std::vector<std::string> framedBefore;
    for (GroupFrame* frame : table().GroupFrames()) framedBefore.push_back(frame->node().name());

    // The rest of the test follows the order of a reconnect: the link opens, the client logs in by
    // itself, the login answer names the table in "tbid", the client asks to rejoin it, and the
    // snapshot rebuilds the hand.
    socket.ServerCloses();
    Step(3.0);
    socket.ServerOpens();
    Step(1.0);
    ASSERT_EQ(LastRequest()["en"], "GAME_LOGIN");
    Push("GAME_LOGIN", {{"_id", kMe}, {"un", "Me"}, {"chips", 4900}, {"tbid", "t1"}});
    Step(0.1);
    ASSERT_EQ(LastRequest()["en"], "RJT");
    EXPECT_EQ(LastRequest()["data"]["tbid"], "t1");
    Snapshot({{kMe, "Me", 0, 4900, "-1", "PPC", before},
              {"p1", "Aarav", 1, 4900, "r1", "p", Hidden(13)}},
             2, "RoundStarted",
             {{"tos", 0},
              {"Timer", 24},
              {"throwCardPile", Json::array()},
              {"pickCardPile", Hidden(78)}});
    Settle();
    std::vector<std::string> after = HandCodes();
    // A rejoin lays the hand out by value, so both sides are sorted before comparing: the cards
    // must match, not their places.
    std::sort(before.begin(), before.end());
    std::vector<std::string> sortedAfter = after;
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, before);
    std::vector<std::string> framedAfter;
    for (GroupFrame* frame : table().GroupFrames()) framedAfter.push_back(frame->node().name());
    EXPECT_EQ(framedAfter, framedBefore);  // the run of spades and the nines, framed again
    EXPECT_TRUE(table().cardTaken);
    EXPECT_TRUE(table().userTurn);
    EXPECT_TRUE(Seat(0)->validTimer);
    EXPECT_EQ(table().DECK_CARDS, 78);
}

}  // namespace
}  // namespace corvanta::testing
