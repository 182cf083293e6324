/*
 * Checks the two ways a player can reorder a hand: GroupCard, which brings raised cards to the
 * front, and HandSorter, which switches between two sort orders on successive calls. Results are
 * compared as notation text.
 */
#include "client/table/hand/hand_order.hpp"

#include <gtest/gtest.h>

#include "client/table/hand/grouping.hpp"
#include "client/table/tests/hand_notation.hpp"

namespace corvanta {
namespace {

using testing::Hand;
using testing::Notation;

TEST(GroupOption, MovesTheRaisedCardsToTheFrontInRaiseOrder) {
    const CardList hand = Hand("5k 9c 6l 5l 7l 2f");
    // Raised as 5l, 6l, 7l, which differs from their order in the hand; only the raise order makes
    // a run that grouping then accepts.
    const CardList raised{hand[3], hand[2], hand[4]};
    const CardList order = GroupCard(hand, raised);
    EXPECT_EQ(Notation(order), "5l 6l 7l 5k 9c 2f");
    AssignGrouping(order);
    EXPECT_EQ(order[0]->GROUP_N0, 1);
    EXPECT_EQ(order[2]->GROUP_N0, 1);
    EXPECT_EQ(order[0]->card_group_type, GroupType::Pure);

    EXPECT_EQ(Notation(GroupCard(hand, {})), Notation(hand));
    EXPECT_EQ(Notation(GroupCard(hand, Hand("Kk"))), Notation(hand))
        << "a card not in the hand is skipped";
}

// The two jokers have equal codes, so a search by code alone could find the same one twice.
TEST(GroupOption, MovesBothJokersThatShareACode) {
    const CardList hand = Hand("* 5k 6k *");
    const CardList order = GroupCard(hand, CardList{hand[3], hand[0]});
    EXPECT_EQ(Notation(order), "* * 5k 6k");
}

// By value the joker comes first, the ace read as 14 follows the king, and equal values go in suit
// order, 2k before 2l. By suit the joker goes last. Each call flips sort_type, so the third call
// sorts by value again.
TEST(SortOption, AlternatesByValueAndBySuitStartingByValue) {
    HandSorter sorter;
    EXPECT_EQ(sorter.sort_type(), 0);
    const CardList hand = Hand("2l 5c 2k * Qk Kk Ak");
    AssignGrouping(hand);
    ASSERT_EQ(hand[6]->card_value, 14) << "the grouping read the ace high";

    const CardList byValue = sorter.SortCard(hand);
    EXPECT_EQ(Notation(byValue), "* 2k 2l 5c Qk Kk Ak");
    EXPECT_EQ(sorter.sort_type(), 1);
    const CardList bySuit = sorter.SortCard(byValue);
    EXPECT_EQ(Notation(bySuit), "2k Qk Kk Ak 2l 5c *");
    EXPECT_EQ(sorter.sort_type(), 0);
    EXPECT_EQ(Notation(sorter.SortCard(bySuit)), Notation(byValue));
    EXPECT_EQ(Notation(hand), "2l 5c 2k * Qk Kk Ak") << "the given order is left alone";
}

}  // namespace
}  // namespace corvanta
