#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/vec.hpp"

namespace engine::gfx {

// A canvas pixel position, y growing downwards.
using Point = Vec2;

// Axis-aligned rectangle in canvas units, y growing downwards.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr bool Contains(Point p) const {
        return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom();
    }
    constexpr bool operator==(const Box&) const = default;
    static constexpr Box Intersect(const Box& a, const Box& b) {
        const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        const float r = std::min(a.Right(), b.Right()), btm = std::min(a.Bottom(), b.Bottom());
        return {l, t, std::max(0.f, r - l), std::max(0.f, btm - t)};
    }
    // The smallest box holding both.
    static constexpr Box Union(const Box& a, const Box& b) {
        const float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
        return {l, t, std::max(a.Right(), b.Right()) - l, std::max(a.Bottom(), b.Bottom()) - t};
    }
    constexpr float Area() const { return Empty() ? 0.f : w * h; }
};

// 2D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Point Apply(Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    bool Invert(Affine& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-9f) return false;
        const float inv = 1.f / det;
        out = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }

    static constexpr Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine RotateDegrees(float degrees) {
        // Positive angles turn counter-clockwise on screen (y down), as a z rotation reads to a
        // player.
        const float r = degrees * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
};

// The four corners of a transformed rectangle: top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<Point, 4>;

inline Quad MapBox(const Affine& m, const Box& box) {
    return {m.Apply({box.x, box.y}), m.Apply({box.Right(), box.y}),
            m.Apply({box.Right(), box.Bottom()}), m.Apply({box.x, box.Bottom()})};
}

inline Box Bounds(const Quad& q) {
    float l = q[0].x, r = q[0].x, t = q[0].y, btm = q[0].y;
    for (const Point& p : q) {
        l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), btm = std::max(btm, p.y);
    }
    return {l, t, r - l, btm - t};
}

}  // namespace engine::gfx
