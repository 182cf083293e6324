#include "client/look/art/pictures/suits.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace corvanta::art {
namespace {

// Where a line from `from` touches the circle, on the side `side` (+1 or -1) of the centre line.
Vec2 Tangent(Vec2 centre, float radius, Vec2 from, float side) {
    const float dx = centre.x - from.x, dy = centre.y - from.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float toCentre = std::atan2(dy, dx);
    const float spread = std::asin(radius / d);
    const float along = std::sqrt(d * d - radius * radius);
    const float angle = toCentre + side * spread;
    return {from.x + along * std::cos(angle), from.y + along * std::sin(angle)};
}

// Suits are laid out in a unit box (x -0.5..0.5, y -0.5..0.5, y down) and mapped afterwards.
Shape HeartLobes(float lobeY, float tipY) {
    const float r = 0.27f;
    const Vec2 left{-0.235f, lobeY}, right{0.235f, lobeY}, tip{0, tipY};
    // The outer tangents, so the sides run straight from the lobes to the tip.
    const float outward = tipY > lobeY ? 1.0f : -1.0f;
    const Vec2 leftEdge = Tangent(left, r, tip, -outward);
    const Vec2 rightEdge = Tangent(right, r, tip, outward);
    return Union({Circle(left, r), Circle(right, r),
                  Polygon({tip, leftEdge, left, {0, lobeY}, right, rightEdge})});
}

Shape Stem(float topY) {
    return Polygon({{-0.04f, topY},
                    {0.04f, topY},
                    {0.09f, 0.36f},
                    {0.2f, 0.5f},
                    {-0.2f, 0.5f},
                    {-0.09f, 0.36f}});
}

Shape UnitSuit(Suit suit) {
    switch (suit) {
        case Suit::Hearts:
            return HeartLobes(-0.23f, 0.5f);
        case Suit::Diamonds:
            return Polygon({{0, -0.5f}, {0.4f, 0}, {0, 0.5f}, {-0.4f, 0}});
        case Suit::Spades:
            return Union({HeartLobes(0.1f, -0.5f), Stem(0.05f)});
        case Suit::Clubs:
            return Union({Circle({0, -0.25f}, 0.235f), Circle({-0.255f, 0.1f}, 0.235f),
                          Circle({0.255f, 0.1f}, 0.235f), Circle({0, 0.03f}, 0.12f), Stem(0.05f)});
    }
    return Circle({0, 0}, 0.5f);
}

}  // namespace

Suit SuitFromLetter(char letter) {
    switch (letter) {
        case 'l':
            return Suit::Hearts;
        case 'c':
            return Suit::Diamonds;
        case 'f':
            return Suit::Clubs;
        default:
            return Suit::Spades;
    }
}

Shape SuitShape(Suit suit, Vec2 centre, float height, bool upsideDown) {
    Shape placed = Translated(Scaled(UnitSuit(suit), {0, 0}, height), centre);
    return upsideDown ? Rotated(std::move(placed), centre, std::numbers::pi_v<float>) : placed;
}

}  // namespace corvanta::art
