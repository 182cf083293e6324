/*
 * Computes a spin's whole angle, the segment a rotation shows and the easing in between. SpinAngle
 * and SegmentAt share one direction: a rotation of 45k shows segment k.
 */
#include "client/rewards/wheel/wheel_math.hpp"

#include <cmath>

namespace corvanta::wheel {

// Exponential ease-out scaled to end exactly at 1: half the time covers 97% of the turn, and
// the rest creeps up on the prize.
double SpinCurve(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double kSharpness = 7;
    return (1 - std::exp(-kSharpness * t)) / (1 - std::exp(-kSharpness));
}

double SpinAngle(std::int32_t bonusIndex, std::int32_t extraTurns) {
    const std::int32_t step = 360 / kSegments;
    // Index 2 with 20 turns gives 45 * 6 + 7200 = 7470 degrees, which rests at 270, segment 6.
    return static_cast<double>(step) * (kSegments - bonusIndex) + 360.0 * extraTurns;
}

std::int32_t SegmentAt(double z) {
    double turned = std::fmod(z, 360.0);
    if (turned < 0) turned += 360;
    const auto segment =
        static_cast<std::int32_t>((turned + kSegmentDegrees / 2) / kSegmentDegrees);
    // Adding half a segment can carry a rotation past the last one: 350 gives 372.5 / 45, cut to
    // 8, which is segment 0 again.
    return segment >= 0 && segment < kSegments ? segment : 0;
}

double SegmentDrawAngle(std::int32_t k) {
    return 90 - kSegmentDegrees * k;
}

std::string getDaySTR(std::int32_t day) {
    std::string text;
    switch (day) {
        case 1:
            text = "1st";
            break;
        case 2:
            text = "2nd";
            break;
        case 3:
            text = "3rd";
            break;
        default:
            text = std::to_string(day) + "th";
            break;
    }
    return text + " Day bonus";
}

}  // namespace corvanta::wheel
