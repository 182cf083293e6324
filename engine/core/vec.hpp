/*
 * Supplies plain float vectors, linear interpolation and a rectangle hit test; apart from
 * Vec3::Length, the functions can run at compile time.
 */
#pragma once

#include <cmath>

namespace engine {

// Canvas units; y grows upwards, as in the game's layout numbers.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares components exactly, with no tolerance, so 0.1f + 0.2f style results may not equal
    // the literal expected.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// t is not clamped: Lerp(10, 20, 0.25) gives 12.5, and t = 1.5 runs past the end to 25.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

// A rectangle in a node's own space: (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    // The left and lower edges count as inside, the right and upper ones do not, so touching
    // rectangles never both claim a point. With x = 0 and w = 10, 0 is in and 10 is out.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
