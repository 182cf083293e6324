#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/vec.hpp"

namespace engine::art {

struct Bounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A filled 2-D shape as a signed distance in pixels (negative inside). Edges are anti-aliased
// from the distance alone, so shapes combine with min/max without supersampling.
class Shape {
  public:
    using Distance = std::function<float(float x, float y)>;

    Shape(Distance distance, Bounds bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float operator()(float x, float y) const { return distance_(x, y); }
    const Bounds& bounds() const { return bounds_; }

  private:
    Distance distance_;
    Bounds bounds_;
};

Shape Circle(Vec2 centre, float radius);
// An axis-aligned ellipse; the distance is approximate but exact enough for a one-pixel edge.
Shape Ellipse(Vec2 centre, float radiusX, float radiusY);
Shape RoundedRect(float left, float top, float width, float height, float radius);
Shape Polygon(std::vector<Vec2> points);
// A stroke of the given width from a to b with round ends.
Shape Segment(Vec2 a, Vec2 b, float width);
// A stroke along a circle from `fromDegrees` sweeping `sweepDegrees` (0 = right, 90 = down),
// with round ends.
Shape Arc(Vec2 centre, float radius, float width, float fromDegrees, float sweepDegrees);
// A star with `points` tips, the first pointing up.
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points);
// Everything on the side of the line through `point` that `normal` points away from.
Shape HalfPlane(Vec2 point, Vec2 normal);

Shape Union(std::initializer_list<Shape> shapes);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
// A band of the given width centred on the outline of `shape`.
Shape Outline(Shape shape, float width);
// Grows (positive) or shrinks (negative) a shape by `amount` pixels.
Shape Offset(Shape shape, float amount);
Shape Rotated(Shape shape, Vec2 pivot, float radians);
Shape Translated(Shape shape, Vec2 by);
// Uniform scale about `pivot`.
Shape Scaled(Shape shape, Vec2 pivot, float factor);

}  // namespace engine::art
