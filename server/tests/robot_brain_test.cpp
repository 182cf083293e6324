#include "server/robots/robot_brain.hpp"

#include <gtest/gtest.h>

#include "server/rules/meld.hpp"
#include "server/tests/card_text.hpp"

namespace corvanta::server {
namespace {

TEST(RobotBrainTest, TakesTheOpenCardOnlyWhenItCompletesAMeld) {
    const auto hand = Cards("1-k-5 1-k-6 2-l-9 2-c-9 1-f-13");
    EXPECT_TRUE(robot::WantsOpenCard(hand, ParseCard("1-k-7").value(), {}));
    EXPECT_TRUE(robot::WantsOpenCard(hand, ParseCard("1-f-9").value(), {}));
    EXPECT_FALSE(robot::WantsOpenCard(hand, ParseCard("1-c-2").value(), {}));
}

// Two robots each taking the card that makes up a meld they cannot lay (nothing would be left to
// discard) and throwing one of its partners back handed the same cards to and fro for ever.
TEST(RobotBrainTest, TakesTheOpenCardOnlyToLayItThisTurn) {
    const auto table = std::vector<std::vector<Card>>{Cards("1-k-5 1-k-6 1-k-7")};
    struct Case {
        const char* hand;
        const char* open;
        bool wanted;
    };
    for (const Case& c :
         {Case{"1-l-3 1-k-3", "1-c-3", false},  // the set would leave no discard
          Case{"1-l-3 1-k-3 2-f-9", "1-c-3", true}, Case{"1-c-9 1-c-10 1-l-3 1-k-3", "1-c-3", true},
          // The run goes down first, and then the set would leave no discard.
          Case{"1-l-3 1-k-3 1-c-9 1-c-10 1-c-11", "1-c-3", false},
          Case{"2-c-2", "1-k-8", true},  // hits the run
          Case{"2-c-2", "1-k-4", true}, Case{"2-c-2", "2-k-9", false},
          Case{"2-c-2", "1-j-0", true}}) {
        SCOPED_TRACE(std::string(c.hand) + " + " + c.open);
        EXPECT_EQ(robot::WantsOpenCard(Cards(c.hand), ParseCard(c.open).value(), table), c.wanted);
    }
}

TEST(RobotBrainTest, FindsDisjointLegalMelds) {
    const auto hand = Cards("1-k-12 1-k-13 1-k-1 2-l-4 2-c-4 1-f-4 1-l-7 1-j-0 1-l-9 2-f-2");
    const auto melds = robot::FindMelds(hand);
    ASSERT_EQ(melds.size(), 3u);
    std::vector<Card> used;
    for (const auto& meld : melds) {
        EXPECT_TRUE(IsTableMeld(meld));
        used.insert(used.end(), meld.begin(), meld.end());
    }
    EXPECT_TRUE(HandHolds(hand, used));  // no card used twice
}

TEST(RobotBrainTest, DiscardsTheHighestUselessCardButNeverThePickedOne) {
    const auto hand = Cards("1-k-5 1-k-6 2-l-13 1-c-3 2-f-12");
    EXPECT_EQ(robot::ChooseDiscard(hand, std::nullopt).Code(), "2-l-13");
    EXPECT_EQ(robot::ChooseDiscard(hand, ParseCard("2-l-13")).Code(), "2-f-12");
    const auto hit = robot::FindHit(Cards("1-k-8 2-c-2"), {Cards("1-k-5 1-k-6 1-k-7")});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->position, 3);
    EXPECT_EQ(hit->card.Code(), "1-k-8");
    // The card taken from the open pile goes first: it cannot be discarded, the other card can.
    const std::vector<std::vector<Card>> runs = {Cards("1-k-5 1-k-6 1-k-7"),
                                                 Cards("2-c-5 2-c-6 2-c-7")};
    EXPECT_EQ(robot::FindHit(Cards("2-c-8 1-k-8"), runs)->card.Code(), "2-c-8");
    EXPECT_EQ(robot::FindHit(Cards("2-c-8 1-k-8"), runs, ParseCard("1-k-8"))->card.Code(), "1-k-8");
}

// A joker stays in hand while it may still make a meld of the robot's own, but one held to the
// end would keep the robot from ever going out.
TEST(RobotBrainTest, HitsWithAJokerOnlyWhenAtMostOneOtherCardIsLeft) {
    const auto table = std::vector<std::vector<Card>>{Cards("1-k-5 1-k-6 1-k-7")};
    struct Case {
        const char* hand;
        const char* hit;  // nullptr: no hit
    };
    for (const Case& c : {Case{"1-j-0 2-c-2", "1-j-0"}, Case{"1-j-0", "1-j-0"},
                          Case{"1-j-0 1-k-8", "1-k-8"}, Case{"1-j-0 2-c-2 2-f-9", nullptr}}) {
        SCOPED_TRACE(c.hand);
        const auto hit = robot::FindHit(Cards(c.hand), table);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->card.Code(), c.hit);
    }
}

}  // namespace
}  // namespace corvanta::server
