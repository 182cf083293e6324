/*
 * Checks the horizontal positions that ReArrangeUserCards gives a row of cards between two limits:
 * one x per card, an even step, and the row centred on zero. The first test checks these relations
 * for several hand sizes, and the second pins exact coordinates.
 */
#include "client/table/hand/hand_layout.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace corvanta {
namespace {

TEST(HandLayout, SpacesCardsEvenlyAroundTheCentre) {
    struct Case {
        float left;
        float right;
        std::size_t cards;
        float step;
    };
    // A step of 100 lets 14 cards fill the width of 1400; a fifteenth shrinks it to 1400 / 15,
    // about 93.3.
    for (const Case& c :
         {Case{-700, 700, 1, 100}, Case{-700, 700, 13, 100}, Case{-700, 700, 14, 100},
          Case{-700, 700, 15, 1400.0f / 15}, Case{-500, 900, 13, 100}, Case{-700, 700, 0, 100}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.cards << " cards between " << c.left << " and " << c.right);
        const HandLayout layout = ReArrangeUserCards(c.left, c.right, c.cards);
        EXPECT_FLOAT_EQ(layout.step, c.step);
        ASSERT_EQ(layout.x.size(), c.cards);
        // An empty vector has no front() or back() to read.
        if (c.cards == 0) continue;
        // centred on world x = 0 whatever the limits, one step apart
        EXPECT_NEAR(layout.x.front(), -layout.x.back(), 1e-3);
        // With 14 cards at step 100 the first sits at 100 * (1 - 14) / 2 = -650.
        EXPECT_NEAR(layout.x.front(), c.step * (1.0f - static_cast<float>(c.cards)) / 2, 1e-3);
        for (std::size_t k = 1; k < c.cards; ++k)
            EXPECT_NEAR(layout.x[k] - layout.x[k - 1], c.step, 1e-3);
    }
}

TEST(HandLayout, PlacesTheFullHandAtKnownPositions) {
    const HandLayout single = ReArrangeUserCards(-700, 700, 1);
    EXPECT_FLOAT_EQ(single.x[0], 0);
    const HandLayout full = ReArrangeUserCards(-700, 700, 14);
    EXPECT_FLOAT_EQ(full.x.front(), -650);
    EXPECT_FLOAT_EQ(full.x.back(), 650);
    const HandLayout crowded = ReArrangeUserCards(-700, 700, 15);
    EXPECT_FLOAT_EQ(crowded.x.front(), -7 * 1400.0f / 15);
    EXPECT_NEAR(crowded.x[7], 0, 1e-3);
}

}  // namespace
}  // namespace corvanta
