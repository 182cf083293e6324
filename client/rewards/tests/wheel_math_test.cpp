/*
 * Checks the wheel's arithmetic without a scene: where a spin ends, which segment a rotation
 * shows, where segments are drawn, how the easing runs and how the day is worded. The first test
 * feeds SpinAngle's result into SegmentAt, so the two have to keep agreeing on direction and
 * offset.
 */
#include "client/rewards/wheel/wheel_math.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace corvanta::wheel {
namespace {

TEST(WheelMath, TheSpinStopsOnSegmentEightMinusTheServersIndex) {
    struct Case {
        std::int32_t bonusIndex;
        std::int32_t segment;
    };
    for (const Case c : {Case{0, 0}, Case{1, 7}, Case{2, 6}, Case{4, 4}, Case{7, 1}}) {
        // These are the turn counts SpinWheel can draw; whole turns must not change the segment.
        for (std::int32_t turns = 20; turns <= 24; ++turns) {
            EXPECT_EQ(SegmentAt(SpinAngle(c.bonusIndex, turns)), c.segment)
                << c.bonusIndex << " " << turns;
        }
    }
    EXPECT_DOUBLE_EQ(SpinAngle(0, 20), 360.0 * 21) << "index 0 turns whole turns only";
}

TEST(WheelMath, SegmentBoundsFollowTheRotation) {
    struct Case {
        double z;
        std::int32_t segment;
    };
    // Half a segment is 22.5 degrees: 22.4 still belongs to segment 0 and 22.6 to 1, while 337.6
    // comes round to 0 again.
    for (const Case c :
         {Case{340, 0}, Case{22.4, 0}, Case{22.6, 1}, Case{0, 0}, Case{337.4, 7}, Case{337.6, 0},
          Case{359.99, 0}, Case{315, 7}, Case{360 * 22 + 90, 2}, Case{-45, 7}}) {
        EXPECT_EQ(SegmentAt(c.z), c.segment) << c.z;
    }
}

TEST(WheelMath, EachSegmentIsDrawnUnderThePointerAtItsRotation) {
    for (std::int32_t k = 0; k < kSegments; ++k) {
        // Turned by 45k the segment's centre line points straight up (90 degrees).
        const double shown = std::fmod(SegmentDrawAngle(k) + kSegmentDegrees * k + 720, 360.0);
        // For k = 7 the sum is -225 + 315 + 720 = 810, which leaves 90.
        EXPECT_DOUBLE_EQ(shown, 90) << k;
    }
}

TEST(WheelMath, SpinCurveEasesOutWithALongTail) {
    EXPECT_DOUBLE_EQ(SpinCurve(0), 0);
    EXPECT_DOUBLE_EQ(SpinCurve(1), 1);
    double previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const double v = SpinCurve(i / 100.0);
        EXPECT_GT(v, previous) << i;
        previous = v;
    }
    // The curve gives about 0.971 here and 0.9991 at 0.9.
    EXPECT_GT(SpinCurve(0.5), 0.95) << "most of the turn is made in the first half";
    EXPECT_LT(SpinCurve(0.9), 0.9995) << "the last tenth still moves";
}

TEST(WheelMath, DayTexts) {
    struct Case {
        std::int32_t day;
        const char* text;
    };
    for (const Case c :
         {Case{1, "1st Day bonus"}, Case{2, "2nd Day bonus"}, Case{3, "3rd Day bonus"},
          Case{4, "4th Day bonus"}, Case{11, "11th Day bonus"}, Case{21, "21th Day bonus"},
          Case{22, "22th Day bonus"}}) {
        EXPECT_EQ(getDaySTR(c.day), c.text);
    }
}

}  // namespace
}  // namespace corvanta::wheel
