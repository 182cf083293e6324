#pragma once

#include <cstdint>
#include <string>

// The numbers of the prize wheel: where a spin ends, which segment a rotation shows, and the
// curve it slows down along.
namespace corvanta::wheel {

inline constexpr std::int32_t kSegments = 8;
inline constexpr double kSegmentDegrees = 45;

// The spin's easing from 0 at 0 to 1 at 1: fast at first, then a long slow tail.
double SpinCurve(double t);

// The whole turn A the wheel makes for the server's index with `extraTurns` full turns.
double SpinAngle(std::int32_t bonusIndex, std::int32_t extraTurns);

// The segment under the pointer at rotation `z` degrees (any value; read modulo 360).
std::int32_t SegmentAt(double z);

// The wheel-local angle, in degrees from the +x axis, at which segment k is drawn so that it is
// under the pointer (at the top) when the wheel's rotation is 45k.
double SegmentDrawAngle(std::int32_t k);

// "1st Day bonus", "2nd Day bonus", "3rd Day bonus", "4th Day bonus", "21th Day bonus".
std::string getDaySTR(std::int32_t day);

}  // namespace corvanta::wheel
