/*
 * Pins down the card rules that the rest of the game builds on: which card sequences form a meld
 * and of which kind, which codes name a card, and what is left in a hand counts. Cards are written
 * as codes and parsed by the shared helper.
 */
#include "server/rules/meld.hpp"

#include <gtest/gtest.h>

#include "server/tests/card_text.hpp"

namespace corvanta::server {
namespace {

TEST(MeldTest, ClassifiesInTheOrderGiven) {
    struct Case {
        const char* cards;
        MeldKind kind;
    };
    // Order counts: 5-6-7 is a run, 7-6-5 is not. An ace goes below 2 or above a king, but 13-1-2
    // does not wrap around. A joker must stand where the card it replaces belongs.
    const Case cases[] = {
        {"1-k-5 1-k-6 1-k-7", MeldKind::Pure},
        {"1-k-7 1-k-6 1-k-5", MeldKind::None},
        {"1-l-12 1-l-13 2-l-1", MeldKind::Pure},
        {"1-l-1 1-l-2 1-l-3", MeldKind::Pure},
        {"1-l-13 1-l-1 1-l-2", MeldKind::None},
        {"1-c-5 1-j-0 1-c-7", MeldKind::Impure},
        {"1-c-5 1-c-7 1-j-0", MeldKind::None},
        {"1-j-0 1-c-5 1-c-6", MeldKind::Impure},
        {"1-f-1 1-f-2 2-j-0", MeldKind::Impure},
        {"1-j-0 1-f-1 1-f-2", MeldKind::None},
        {"1-f-12 1-f-13 1-j-0", MeldKind::Impure},
        {"1-f-13 1-f-1 1-j-0", MeldKind::None},
        {"1-k-5 1-l-5 1-c-5", MeldKind::Set},
        {"1-k-5 1-l-5 1-c-5 1-f-5", MeldKind::Set},
        {"1-k-5 1-l-5 1-j-0", MeldKind::Set},
        {"1-k-5 2-k-5 1-c-5", MeldKind::None},
        {"1-k-5 1-l-5 1-c-5 1-f-5 2-j-0", MeldKind::None},
        {"1-k-5 1-l-6 1-c-7", MeldKind::None},
        {"1-k-5", MeldKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(Classify(Cards(c.cards)), c.kind) << c.cards;
}

TEST(MeldTest, TableMeldsNeedThreeCards) {
    EXPECT_EQ(Classify(Cards("1-k-5 1-k-6")), MeldKind::Pure);
    EXPECT_FALSE(IsTableMeld(Cards("1-k-5 1-k-6")));
    EXPECT_TRUE(IsTableMeld(Cards("1-k-5 1-k-6 1-k-7")));
}

TEST(CardTest, ParsesOnlyCodesTheShoeHolds) {
    for (const char* bad :
         {"", "1-k-0", "1-k-14", "3-k-5", "1-x-5", "1-k-05", "1-j-1", "1-k-5x", "1k-5"}) {
        EXPECT_FALSE(ParseCard(bad).has_value()) << bad;
    }
    const auto shoe = MakeShoe();
    // Two packs of 52 and two jokers.
    ASSERT_EQ(shoe.size(), 106u);
    for (const Card& card : shoe) EXPECT_EQ(ParseCard(card.Code()), card);
    EXPECT_EQ(DeadwoodTotal(Cards("1-k-1 1-k-10 1-l-13 1-c-7 1-j-0")), 11 + 10 + 10 + 7 + 15);
}

}  // namespace
}  // namespace corvanta::server
