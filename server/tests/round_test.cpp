/*
 * Plays rounds of the card game directly against Round, with no server or clock around it. Stacked
 * puts two chosen hands, the open card and the first deck cards at the front of a full shoe, so a
 * test knows what the next draw brings. The tests then follow a turn in the order Round accepts:
 * draw, lay and extend melds, discard, NextTurn. Refused moves are compared by their exact text
 * and share a round with the accepted ones, so a refusal that changed the state could upset the
 * later steps.
 */
#include "server/rules/round.hpp"

#include <gtest/gtest.h>

namespace corvanta::server {
namespace {

// value() throws on a code that ParseCard refuses, so a mistyped card stops the test instead of
// slipping into a hand.
Card C(const char* code) {
    return ParseCard(code).value();
}

// A shoe whose deal gives seat 0 and seat 1 the hands below (cards alternate in deal order),
// then the open card, then the deck from the top.
std::vector<Card> Stacked(const std::vector<Card>& seat0, const std::vector<Card>& seat1,
                          const Card& open, const std::vector<Card>& deckTop) {
    std::vector<Card> rest = MakeShoe();
    // Each listed card leaves the rest once, so the finished shoe holds the same cards as
    // MakeShoe, only in another order. No card may be listed more often than the shoe contains it,
    // which is why the two hands must not share a card.
    auto take = [&](const Card& card) {
        const auto it = std::find(rest.begin(), rest.end(), card);
        EXPECT_NE(it, rest.end()) << card.Code();
        rest.erase(it);
    };
    std::vector<Card> shoe;
    // Seat 0 gets the first card of each pair, so the hands fill places 0 to 25 and the open card
    // lands at place 26.
    for (int i = 0; i < kHandSize; ++i) {
        shoe.push_back(seat0[static_cast<std::size_t>(i)]);
        shoe.push_back(seat1[static_cast<std::size_t>(i)]);
    }
    shoe.push_back(open);
    for (const Card& card : deckTop) shoe.push_back(card);
    for (const Card& card : shoe) take(card);
    shoe.insert(shoe.end(), rest.begin(), rest.end());
    return shoe;
}

class RoundTest : public ::testing::Test {
  protected:
    // Seat 0 holds three melds and four loose cards; seat 1 holds high loose cards.
    std::vector<Card> hand0 = {C("1-k-2"), C("1-k-3"), C("1-k-4"),  C("1-l-7"),  C("1-c-7"),
                               C("1-f-7"), C("1-c-9"), C("1-c-10"), C("1-c-11"), C("1-j-0"),
                               C("1-l-1"), C("2-f-2"), C("1-k-9")};
    std::vector<Card> hand1 = {C("2-k-13"), C("2-l-13"), C("1-l-12"), C("1-f-11"), C("2-c-1"),
                               C("2-k-8"),  C("1-f-3"),  C("2-l-5"),  C("2-c-6"),  C("1-f-10"),
                               C("2-f-9"),  C("2-l-2"),  C("2-j-0")};
    // Members are initialized in the order they are declared, so the round has to stay below the
    // two hands it is dealt from. The last argument is the seat that moves first.
    Round round{{0, 1}, Stacked(hand0, hand1, C("1-k-5"), {C("2-k-10"), C("1-l-2")}), 0};
};

TEST_F(RoundTest, DealsThirteenEachAndTurnsUpTheOpenCard) {
    EXPECT_EQ(round.Hand(0), hand0);
    EXPECT_EQ(round.Hand(1), hand1);
    EXPECT_EQ(round.OpenPile(), std::vector<Card>{C("1-k-5")});
    // Two hands of 13 and the open card make 27, which leaves 79 of the 106 cards in the deck.
    EXPECT_EQ(round.Deck().size(), 106u - 27u);
}

TEST_F(RoundTest, RefusesMovesOutOfTurnOrOrder) {
    EXPECT_EQ(round.DrawFromDeck(1).error, "It is not your turn.");
    EXPECT_EQ(round.Discard(0, C("1-k-9")).error, "Please first take deck or face card.");
    // Taking the open card completes the draw step. From here the refusals concern the cards
    // themselves and no longer the order of moves.
    ASSERT_TRUE(round.DrawFromOpen(0).ok());
    EXPECT_FALSE(round.DrawFromDeck(0).ok());
    EXPECT_EQ(round.Discard(0, C("1-k-5")).error,
              "Cards taken from the Discard Pile cannot be discarded in th same turn.");
    EXPECT_EQ(round.Meld(0, {C("1-k-9"), C("1-c-9")}).error,
              "These cards do not form a valid meld.");
    // This run belongs to neither the hand nor the table, so the refusal is about holding the
    // cards and not about their shape.
    EXPECT_EQ(round.Meld(0, {C("2-k-2"), C("2-k-3"), C("2-k-4")}).error,
              "You do not hold these cards.");
    EXPECT_EQ(round.Discard(0, C("2-k-9")).error, "You do not hold this card.");
}

TEST_F(RoundTest, HitsJokerReplacementAndRummyOut) {
    ASSERT_TRUE(round.DrawFromOpen(0).ok());  // 1-k-5 extends 2-3-4
    ASSERT_TRUE(round.Meld(0, {C("1-k-2"), C("1-k-3"), C("1-k-4")}).ok());
    // The third argument is the place where the card would go in: 0 is before the first card and 3
    // is after the last of three. Place 1 is refused whatever the card, place 0 because 5 cannot
    // stand before 2, and place 3 gives 2-3-4-5.
    EXPECT_EQ(round.Hit(0, 0, 1, C("1-k-5")).error,
              "A card can only be added at either end of a meld.");
    EXPECT_EQ(round.Hit(0, 0, 0, C("1-k-5")).error, "This card does not fit that meld.");
    ASSERT_TRUE(round.Hit(0, 0, 3, C("1-k-5")).ok());
    ASSERT_TRUE(round.Meld(0, {C("1-l-7"), C("1-c-7"), C("1-f-7")}).ok());
    ASSERT_TRUE(round.Meld(0, {C("1-c-9"), C("1-j-0"), C("1-c-11")}).ok());
    EXPECT_EQ(round.ReplaceJoker(0, 2, 0, C("1-c-10")).error, "There is no joker at that place.");
    EXPECT_EQ(round.ReplaceJoker(0, 2, 1, C("1-k-9")).error,
              "This card is not the one the joker stands for.");
    // The joker returns to the hand in exchange for 1-c-10, so the hand stays at four cards: the
    // joker, 1-l-1, 2-f-2 and 1-k-9.
    ASSERT_TRUE(round.ReplaceJoker(0, 2, 1, C("1-c-10")).ok());
    EXPECT_EQ(round.Melds()[2], (std::vector<Card>{C("1-c-9"), C("1-c-10"), C("1-c-11")}));
    // The joker taken back fits the end of the set.
    ASSERT_TRUE(round.Hit(0, 1, 3, C("1-j-0")).ok());
    EXPECT_EQ(round.Meld(0, {C("1-l-1"), C("2-f-2"), C("1-k-9")}).error,
              "These cards do not form a valid meld.");
    ASSERT_TRUE(round.Discard(0, C("1-k-9")).ok());
    EXPECT_FALSE(round.Finished());
    EXPECT_TRUE(round.HasLaid(0));
    // The count runs 13 + 1 drawn - 3 - 1 - 3 - 3 = 4, unchanged by the joker swap, then one hit
    // and one discard leave 2. Cards remain, so the round is not finished.
    EXPECT_EQ(round.Hand(0).size(), 2u);
}

TEST(RoundRummyTest, OutInOneTurnIsRummyAndScoresFifty) {
    std::vector<Card> hand0 = {C("1-k-2"), C("1-k-3"), C("1-k-4"),  C("1-l-7"),  C("1-c-7"),
                               C("1-f-7"), C("1-c-9"), C("1-c-10"), C("1-c-11"), C("1-f-1"),
                               C("1-f-2"), C("1-f-3"), C("1-k-13")};
    // This hand has 2-f-3 because 1-f-3 is already in the other one.
    std::vector<Card> hand1 = {C("2-k-13"), C("2-l-13"), C("1-l-12"), C("1-f-11"), C("2-c-1"),
                               C("2-k-8"),  C("2-f-3"),  C("2-l-5"),  C("2-c-6"),  C("1-f-10"),
                               C("2-f-9"),  C("2-l-2"),  C("2-j-0")};
    // The seats are 3 and 1 in dealing order. Scores follow that order and not the seat number, so
    // scores[0] belongs to seat 3 and scores[1] to seat 1.
    Round round({3, 1}, Stacked(hand0, hand1, C("1-k-5"), {C("1-f-4")}), 3);
    EXPECT_EQ(round.Hand(3), hand0);
    ASSERT_TRUE(round.DrawFromDeck(3).ok());
    for (const auto& meld : {std::vector<Card>{C("1-k-2"), C("1-k-3"), C("1-k-4")},
                             std::vector<Card>{C("1-l-7"), C("1-c-7"), C("1-f-7")},
                             std::vector<Card>{C("1-c-9"), C("1-c-10"), C("1-c-11")}}) {
        ASSERT_TRUE(round.Meld(3, meld).ok());
    }
    // Three melds have taken nine of the 14 cards. The remaining five are no meld together, but
    // the run of four is, and it leaves 1-k-13 for the discard that goes out.
    EXPECT_EQ(round.Meld(3, {C("1-f-1"), C("1-f-2"), C("1-f-3"), C("1-f-4"), C("1-k-13")}).error,
              "These cards do not form a valid meld.");
    EXPECT_EQ(round.Meld(3, {C("1-f-1"), C("1-f-2"), C("1-f-3"), C("1-f-4")}).ok(), true);
    const auto out = round.Discard(3, C("1-k-13"));
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(out.value->wentOut);
    EXPECT_TRUE(out.value->rummy);
    const auto scores = round.Scores();
    const int loserDeadwood = DeadwoodTotal(hand1);
    // The winner gains the loser's deadwood plus 50. Both sides of the comparison use
    // DeadwoodTotal, so this checks the bonus and not the points of single cards.
    EXPECT_EQ(scores[0].gained, loserDeadwood + 50);
    EXPECT_EQ(scores[1].deadwood, loserDeadwood);
    EXPECT_EQ(scores[1].gained, 0);
    EXPECT_EQ(round.DrawFromDeck(1).error, "The round is over.");
}

TEST(RoundKeepRuleTest, MustKeepACardOtherThanThePickedOne) {
    std::vector<Card> hand0 = {C("1-k-2"), C("1-k-3"), C("1-k-4"),  C("1-l-7"),  C("1-c-7"),
                               C("1-f-7"), C("1-c-9"), C("1-c-10"), C("1-c-11"), C("1-f-1"),
                               C("1-f-2"), C("1-f-3"), C("1-f-4")};
    std::vector<Card> hand1 = {C("2-k-13"), C("2-l-13"), C("1-l-12"), C("1-f-11"), C("2-c-1"),
                               C("2-k-8"),  C("2-f-3"),  C("2-l-5"),  C("2-c-6"),  C("1-f-10"),
                               C("2-f-9"),  C("2-l-2"),  C("2-j-0")};
    Round round({0, 1}, Stacked(hand0, hand1, C("2-k-9"), {}), 0);
    ASSERT_TRUE(round.DrawFromOpen(0).ok());
    ASSERT_TRUE(round.Meld(0, {C("1-k-2"), C("1-k-3"), C("1-k-4")}).ok());
    ASSERT_TRUE(round.Meld(0, {C("1-l-7"), C("1-c-7"), C("1-f-7")}).ok());
    ASSERT_TRUE(round.Meld(0, {C("1-c-9"), C("1-c-10"), C("1-c-11")}).ok());
    // Five cards are left: the run of four and the picked 2-k-9. Laying the run would leave only
    // the picked card, which may not be discarded in the same turn, so the player could not end
    // the turn.
    EXPECT_EQ(round.Meld(0, {C("1-f-1"), C("1-f-2"), C("1-f-3"), C("1-f-4")}).error,
              "You must keep another card for discarding, except for the picked card!");
    // Running out of time undoes the pick: 2-k-9 goes back on top of the open pile and the unlaid
    // run of four stays in the hand.
    const TimedOut timedOut = round.Timeout(0);
    EXPECT_EQ(timedOut.returned, C("2-k-9"));
    EXPECT_EQ(round.OpenPile().back(), C("2-k-9"));
    EXPECT_EQ(round.Hand(0).size(), 4u);
}

}  // namespace
}  // namespace corvanta::server

namespace corvanta::server {
namespace {

TEST(RoundReshuffleTest, EmptyDeckTakesTheOpenPileExceptItsTopCard) {
    Round round({0, 1}, MakeShoe(), 0);
    int seat = 0;
    // Each turn throws back the card it drew, so the hands stay the same while the deck shrinks by
    // one and the pile grows by one. After 79 turns the pile holds 80 cards.
    while (!round.Deck().empty()) {
        const auto drawn = round.DrawFromDeck(seat);
        ASSERT_TRUE(drawn.ok());
        ASSERT_TRUE(round.Discard(seat, *drawn.value).ok());
        round.NextTurn();
        seat = 1 - seat;
    }
    ASSERT_TRUE(round.NeedsReshuffle());
    const std::size_t pile = round.OpenPile().size();
    // A copy is needed because Reshuffle takes the pile apart. Reversing instead of shuffling
    // keeps the result the same on each run.
    const Card top = round.OpenPile().back();
    const auto& deck =
        round.Reshuffle([](std::vector<Card>& cards) { std::reverse(cards.begin(), cards.end()); });
    EXPECT_EQ(deck.size(), pile - 1);
    EXPECT_EQ(round.OpenPile(), std::vector<Card>{top});
    EXPECT_EQ(std::count(deck.begin(), deck.end(), top), 0);
    EXPECT_FALSE(round.NeedsReshuffle());
    EXPECT_EQ(round.Rebuilds(), 1);
    EXPECT_TRUE(round.DrawFromDeck(seat).ok());
}

TEST_F(RoundTest, EndedWithoutWinnerRefusesMovesAndCountsEveryHandAsDeadwood) {
    ASSERT_TRUE(round.DrawFromDeck(0).ok());
    // The card thrown is the one just drawn from the top of the stacked deck, so seat 0 again
    // holds the hand it was dealt and its deadwood can be compared with hand0.
    ASSERT_TRUE(round.Discard(0, C("2-k-10")).ok());
    round.NextTurn();
    round.EndWithoutWinner();
    EXPECT_TRUE(round.Finished());
    EXPECT_TRUE(round.EndedWithoutWinner());
    EXPECT_FALSE(round.Winner().has_value());
    EXPECT_EQ(round.DrawFromDeck(1).error, "The round is over.");
    EXPECT_FALSE(round.Timeout(1).thrown.has_value());
    const auto scores = round.Scores();
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].deadwood, DeadwoodTotal(hand0));
    EXPECT_EQ(scores[1].deadwood, DeadwoodTotal(hand1));
    EXPECT_EQ(scores[0].gained, 0);
    EXPECT_EQ(scores[1].gained, 0);
}

}  // namespace
}  // namespace corvanta::server
