/*
 * Builds shapes as closures that return a signed distance, each paired with a box computed once at
 * construction. The primitives capture plain geometry, while the combinators capture whole shapes
 * and adjust either the query point or the returned distance. Evaluating one point therefore runs
 * down the nested closures to the primitives and back up. The closures only read what they
 * captured, so the order of evaluation does not matter.
 */
#include "engine/art/paint/shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace engine::art {
namespace {

// Stands in for infinity. It bounds the endless half plane, and the inverted box {kFar, kFar,
// -kFar, -kFar} is the neutral start for Merge as long as coordinates stay within a million pixels
// of the origin.
constexpr float kFar = 1e6f;

Bounds Merge(const Bounds& a, const Bounds& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Boxes that do not meet give an inverted result: spans 0..2 and 5..8 yield left 5 and right 2.
Bounds Overlap(const Bounds& a, const Bounds& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Bounds Grow(const Bounds& b, float by) {
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Takes the cosine and sine so that callers compute them once; negating s turns the point back.
// With y pointing down, a positive angle looks clockwise: (1, 0) turned by 90 degrees about the
// origin becomes (0, 1), which is below it.
Vec2 RotatePoint(Vec2 p, Vec2 pivot, float c, float s) {
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
    return Shape([=](float x, float y) { return Length(x - centre.x, y - centre.y) - radius; },
                 {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape Ellipse(Vec2 centre, float radiusX, float radiusY) {
    // The distance is measured on a unit circle and scaled back by the smaller radius, so it is
    // right along the short axis and too small along the long one. With radii 10 and 5, the point
    // 12 to the right gives (1.2 - 1) * 5 = 1 where the true gap is 2.
    const float scale = std::min(radiusX, radiusY);
    return Shape(
        [=](float x, float y) {
            return (Length((x - centre.x) / radiusX, (y - centre.y) / radiusY) - 1.0f) * scale;
        },
        {centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY});
}

Shape RoundedRect(float left, float top, float width, float height, float radius) {
    const float hx = width / 2, hy = height / 2;
    const float cx = left + hx, cy = top + hy;
    // Limits the corner radius to half the shorter side, so a 20 by 10 rectangle with radius 13
    // gets 5 and becomes a pill.
    const float r = std::min({radius, hx, hy});
    return Shape(
        [=](float x, float y) {
            // The absolute values fold all four corners into one. qx and qy are measured from the
            // corner circle's centre: the Length term handles points beyond it and the min term
            // handles the interior. For a 10 by 10 square with radius 2, the sharp corner gives qx
            // = qy = 2 and a distance of 2.83 - 2 = 0.83, just outside; the centre gives -3 - 2 =
            // -5.
            const float qx = std::abs(x - cx) - (hx - r);
            const float qy = std::abs(y - cy) - (hy - r);
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                   std::min(std::max(qx, qy), 0.0f) - r;
        },
        {left, top, left + width, top + height});
}

Shape Polygon(std::vector<Vec2> points) {
    // Starts inverted so that the first point replaces every side.
    Bounds bounds{kFar, kFar, -kFar, -kFar};
    for (const Vec2& p : points) {
        bounds = Merge(bounds, {p.x, p.y, p.x, p.y});
    }
    return Shape(
        [pts = std::move(points)](float x, float y) {
            // Exact distance to the edges; the sign from the even-odd winding test.
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is included and callers
            // need not repeat the first point. With no points the loop is skipped and everything
            // counts as outside.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vec2 a = pts[j], b = pts[i];
                const float ex = b.x - a.x, ey = b.y - a.y;
                const float wx = x - a.x, wy = y - a.y;
                const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                best = std::min(best, Length(wx - ex * t, wy - ey * t));
                // Only edges that cross the point's row are counted. Horizontal edges fail the
                // first test, which keeps ey non-zero in the division, and the strict comparison
                // on both ends makes a vertex shared by two edges count once when the outline
                // passes through the row.
                if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) {
                    inside = !inside;
                }
            }
            return inside ? -best : best;
        },
        bounds);
}

Shape Segment(Vec2 a, Vec2 b, float width) {
    const float r = width / 2;
    return Shape(
        [=](float x, float y) {
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float wx = x - a.x, wy = y - a.y;
            const float len2 = ex * ex + ey * ey;
            // When a and b coincide there is no direction to project on, so t stays 0 and the
            // stroke becomes a dot of radius r.
            const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            return Length(wx - ex * t, wy - ey * t) - r;
        },
        {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
         std::max(a.y, b.y) + r});
}

Shape Arc(Vec2 centre, float radius, float width, float fromDegrees, float sweepDegrees) {
    constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
    // Working from the middle and half the absolute sweep makes direction irrelevant: from 90
    // sweeping -90 gives middle 45 and half 45, the same as from 0 sweeping 90.
    const float mid = (fromDegrees + sweepDegrees / 2) * kDegree;
    const float half = std::abs(sweepDegrees) / 2 * kDegree;
    const Vec2 ends[2] = {
        {centre.x + radius * std::cos(mid - half), centre.y + radius * std::sin(mid - half)},
        {centre.x + radius * std::cos(mid + half), centre.y + radius * std::sin(mid + half)}};
    // The box covers the full ring whatever the sweep, so it can be larger than the stroke needs.
    const float r = radius + width / 2;
    return Shape(
        [=](float x, float y) {
            const float dx = x - centre.x, dy = y - centre.y;
            // Angle from the arc's middle, folded into -pi..pi.
            float off = std::atan2(dy, dx) - mid;
            // atan2 stays within half a turn while the middle may not. For a middle of 270
            // degrees, a point straight up has angle -90, and the difference of -360 must fold to
            // 0 to count as on the arc.
            off = std::remainder(off, 2.0f * std::numbers::pi_v<float>);
            if (std::abs(off) <= half) {
                return std::abs(Length(dx, dy) - radius) - width / 2;
            }
            return std::min(Length(x - ends[0].x, y - ends[0].y),
                            Length(x - ends[1].x, y - ends[1].y)) -
                   width / 2;
        },
        {centre.x - r, centre.y - r, centre.x + r, centre.y + r});
}

Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        // The -0.5 starts at -90 degrees, which is up because y points down. Tips and notches
        // alternate every pi / points: with 5 points the angles run -90 (tip), -54 (notch), -18
        // (tip).
        const float angle = std::numbers::pi_v<float> * (i / static_cast<float>(points) - 0.5f);
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        outline.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return Polygon(std::move(outline));
}

Shape HalfPlane(Vec2 point, Vec2 normal) {
    // Normalising keeps the result in pixels; a normal of (2, 0) would otherwise double every
    // distance and halve the width of the soft edge. The normal must not be zero.
    const float len = Length(normal.x, normal.y);
    const float nx = normal.x / len, ny = normal.y / len;
    return Shape([=](float x, float y) { return (x - point.x) * nx + (y - point.y) * ny; },
                 {-kFar, -kFar, kFar, kFar});
}

Shape Union(const std::vector<Shape>& shapes) {
    // An empty list keeps this inverted box, and its distance is the largest float, so nothing is
    // inside.
    Bounds bounds{kFar, kFar, -kFar, -kFar};
    for (const Shape& s : shapes) {
        bounds = Merge(bounds, s.bounds());
    }
    return Shape(
        [shapes](float x, float y) {
            float d = std::numeric_limits<float>::max();
            for (const Shape& s : shapes) {
                d = std::min(d, s(x, y));
            }
            return d;
        },
        bounds);
}

Shape Union(std::initializer_list<Shape> shapes) {
    return Union(std::vector<Shape>(shapes));
}

Shape Intersect(Shape a, Shape b) {
    // Read before the lambda below moves both shapes away.
    const Bounds bounds = Overlap(a.bounds(), b.bounds());
    return Shape([a = std::move(a), b = std::move(b)](
                     float x, float y) { return std::max(a(x, y), b(x, y)); },
                 bounds);
}

Shape Subtract(Shape from, Shape cut) {
    // Cutting can only remove area, so the first shape's box still holds. Negating the cut swaps
    // its inside and outside: depths -3 and -1 give max(-3, 1) = 1, which is outside.
    const Bounds bounds = from.bounds();
    return Shape([from = std::move(from), cut = std::move(cut)](
                     float x, float y) { return std::max(from(x, y), -cut(x, y)); },
                 bounds);
}

// The absolute value makes both sides of the edge positive, so subtracting half the width leaves a
// band: at width 2, original distances between -1 and 1 are inside.
Shape Outline(Shape shape, float width) {
    const Bounds bounds = Grow(shape.bounds(), width / 2);
    return Shape([shape = std::move(shape), half = width / 2](
                     float x, float y) { return std::abs(shape(x, y)) - half; },
                 bounds);
}

Shape Offset(Shape shape, float amount) {
    // Shrinking keeps the original box, which is loose but still encloses the result.
    const Bounds bounds = Grow(shape.bounds(), std::max(amount, 0.0f));
    return Shape(
        [shape = std::move(shape), amount](float x, float y) { return shape(x, y) - amount; },
        bounds);
}

Shape Rotated(Shape shape, Vec2 pivot, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const Bounds b = shape.bounds();
    // Boxes the four turned corners, which encloses the shape but can be loose: a 10-pixel square
    // box turned by 45 degrees becomes about 14.1 wide.
    Bounds bounds{kFar, kFar, -kFar, -kFar};
    for (Vec2 corner : {Vec2{b.left, b.top}, Vec2{b.right, b.top}, Vec2{b.left, b.bottom},
                        Vec2{b.right, b.bottom}}) {
        const Vec2 p = RotatePoint(corner, pivot, c, s);
        bounds = Merge(bounds, {p.x, p.y, p.x, p.y});
    }
    return Shape(
        [shape = std::move(shape), pivot, c, s](float x, float y) {
            // Sample the unrotated shape at the point turned back by the same angle.
            const Vec2 p = RotatePoint({x, y}, pivot, c, -s);
            return shape(p.x, p.y);
        },
        bounds);
}

Shape Translated(Shape shape, Vec2 by) {
    const Bounds b = shape.bounds();
    return Shape(
        [shape = std::move(shape), by](float x, float y) { return shape(x - by.x, y - by.y); },
        {b.left + by.x, b.top + by.y, b.right + by.x, b.bottom + by.y});
}

// The point is divided by the factor to look up the original shape, and the distance multiplied
// back into pixels. A circle of radius 5 about the pivot, scaled by 2 and asked 12 pixels out,
// gives (6 - 5) * 2 = 2. The factor must be positive, or the box and the sign would flip.
Shape Scaled(Shape shape, Vec2 pivot, float factor) {
    const Bounds b = shape.bounds();
    const Bounds bounds{pivot.x + (b.left - pivot.x) * factor, pivot.y + (b.top - pivot.y) * factor,
                        pivot.x + (b.right - pivot.x) * factor,
                        pivot.y + (b.bottom - pivot.y) * factor};
    return Shape(
        [shape = std::move(shape), pivot, factor](float x, float y) {
            return shape(pivot.x + (x - pivot.x) / factor, pivot.y + (y - pivot.y) / factor) *
                   factor;
        },
        bounds);
}

}  // namespace engine::art
