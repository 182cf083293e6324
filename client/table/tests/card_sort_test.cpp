/*
 * Pins down the two hand orders by sorting hands written in a short notation and comparing the
 * result as text. Each sort works on the list in place, so every case sorts its own copy.
 */
#include "client/table/cards/card_sort.hpp"

#include <gtest/gtest.h>

#include "client/table/tests/hand_notation.hpp"

namespace corvanta {
namespace {

using testing::Hand;
using testing::Notation;

TEST(HandSorts, OrderByValueThenSuitOrBySuitThenValue) {
    struct Case {
        const char* hand;
        const char* byValue;
        const char* bySuit;
    };
    for (const Case& c : {
             Case{"10l * 3k 10k", "* 3k 10k 10l", "3k 10k 10l *"},
             Case{"Kf 2c Ak 9l 2k *'", "*' Ak 2k 2c 9l Kf", "Ak 2k 9l 2c Kf *'"},
             // the two decks' copies, and jokers, keep their order
             Case{"5k' 9c 5k * *'", "* *' 5k' 5k 9c", "5k' 5k 9c * *'"},
             Case{"", "", ""},
         }) {
        CardList byValue = Hand(c.hand);
        CardList bySuit = byValue;
        // Comparing addresses shows that the sort returns the list it was given, not a copy.
        EXPECT_EQ(&SortCardValueType(byValue), &byValue);
        EXPECT_EQ(Notation(byValue), c.byValue) << c.hand;
        EXPECT_EQ(&SortCardTypeValue(bySuit), &bySuit);
        EXPECT_EQ(Notation(bySuit), c.bySuit) << c.hand;
    }
}

TEST(HandSorts, AnAceLastReadAsAceHighSortsAfterTheKings) {
    CardList hand = Hand("Ak Kk 2k Kl");
    // Set by hand because a card code yields only 1 to 13; 14 places the ace just behind the king,
    // 13.
    hand[0]->card_value = 14;
    EXPECT_EQ(Notation(SortCardValueType(hand)), "2k Kk Kl Ak");
    EXPECT_EQ(Notation(SortCardTypeValue(hand)), "2k Kk Ak Kl");
}

}  // namespace
}  // namespace corvanta
