/*
 * Checks the easing curves at chosen points and at both ends. A table pairs a curve and an input
 * with an expected output, compared within 1e-5, while a separate loop demands exact equality at
 * 0, at 1 and beyond them.
 */
#include "engine/core/ease.hpp"

#include <gtest/gtest.h>

#include "engine/core/tests/label_name.hpp"

namespace engine {
namespace {

struct EaseCase {
    const char* label;
    Ease ease;
    float t;
    float expected;
};

// Overshoot of the back curve (kB + 1) * t^3 - kB * t^2. Its slope is zero at t = 2 * kB / (3 *
// (kB + 1)), about 0.42, which is the input of the deepest dip case.
constexpr float kB = 1.70158f;
// Inputs where the bounce touches 1 between two arcs. Bounce in is 1 - out(1 - t), so it touches 0
// at 1 - kBounceA, and its midpoint is 1 - 0.765625 = 0.234375.
constexpr float kBounceA = 1 / 2.75f, kBounceB = 2 / 2.75f, kBounceC = 2.5f / 2.75f;

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(
        EaseCase{"linear mid", Ease::Linear, 0.5f, 0.5f},
        EaseCase{"sine quarter", Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{"sine mid", Ease::InOutSine, 0.5f, 0.5f},
        EaseCase{"expo in mid", Ease::InExpo, 0.5f, 0.03125f},
        EaseCase{"expo out mid", Ease::OutExpo, 0.5f, 0.96875f},
        EaseCase{"back in dips below zero", Ease::InBack, 0.5f, (kB + 1) * 0.125f - kB * 0.25f},
        EaseCase{"back in deepest dip", Ease::InBack, 2 * kB / (3 * (kB + 1)), -0.1000041f},
        EaseCase{"back out overshoots", Ease::OutBack, 0.5f, 1 - ((kB + 1) * 0.125f - kB * 0.25f)},
        EaseCase{"bounce out first landing", Ease::OutBounce, kBounceA, 1},
        EaseCase{"bounce out second landing", Ease::OutBounce, kBounceB, 1},
        EaseCase{"bounce out third landing", Ease::OutBounce, kBounceC, 1},
        EaseCase{"bounce out mid", Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{"bounce in mirrors out", Ease::InBounce, 1 - kBounceA, 0},
        EaseCase{"bounce in mid", Ease::InBounce, 0.5f, 0.234375f}),
    testing::LabelName());

// Every curve must start exactly at 0 and land exactly on 1, even when overshooting.
TEST(Ease, EveryCurveHitsBothEndsExactly) {
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::InExpo, Ease::OutExpo, Ease::InBounce,
                   Ease::OutBounce, Ease::InBack, Ease::OutBack}) {
        EXPECT_EQ(Evaluate(e, 0), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1), 1.f) << static_cast<int>(e);
        // Input outside 0..1 takes the value of the nearer end.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f) << static_cast<int>(e);
    }
}

}  // namespace
}  // namespace engine
