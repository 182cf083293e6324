/*
 * Draws the gift pictures, one hand-built painter for each, on 128 by 128 canvases. AddGifts holds
 * the painters in an array and calls them in index order, naming each result with GiftPictureName,
 * so the array position ties a drawing to its name. The painters work from back to front, since
 * later fills cover earlier ones. Rotated takes radians while Arc takes degrees, and y grows
 * downwards.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "client/look/art/pictures/pictures.hpp"
#include "client/look/art/pictures/suits.hpp"

namespace corvanta::art {
namespace {

constexpr int kSize = 128;
constexpr float kMid = kSize / 2.0f;
const Rgba kGold = Rgba::Hex(0xf2b632);

Canvas Rose() {
    Canvas c(kSize, kSize);
    const Rgba leaf = Rgba::Hex(0x2e9d4a);
    c.Fill(Segment({kMid, 60}, {kMid + 4, 120}, 6), leaf.Darker(0.2f));
    c.Fill(Rotated(Ellipse({kMid + 20, 96}, 16, 7), {kMid + 20, 96}, -0.6f), leaf);
    c.Fill(Rotated(Ellipse({kMid - 12, 84}, 14, 6), {kMid - 12, 84}, 0.6f), leaf);
    const Rgba petal = Rgba::Hex(0xd81b3c);
    for (int i = 0; i < 5; ++i) {
        // Subtracting a quarter turn puts the first petal at the top: for i of 0 the angle is -90
        // degrees and the centre lands at (64, 28).
        const float a = std::numbers::pi_v<float> * 2 * i / 5 - std::numbers::pi_v<float> / 2;
        c.Fill(Circle({kMid + 18 * std::cos(a), 44 + 16 * std::sin(a)}, 17), petal.Darker(0.15f));
    }
    c.Fill(Circle({kMid, 44}, 20), petal);
    c.Fill(Arc({kMid, 44}, 10, 4, 180, 250), petal.Darker(0.35f));
    return c;
}

Canvas Cake() {
    Canvas c(kSize, kSize);
    c.Fill(Ellipse({kMid, 112}, 52, 8), Rgba::Hex(0xdddddd));
    c.Fill(RoundedRect(kMid - 44, 70, 88, 40, 8), Rgba::Hex(0xf8bbd0));
    c.Fill(RoundedRect(kMid - 32, 44, 64, 30, 8), Rgba::Hex(0xf48fb1));
    for (int i = 0; i < 6; ++i) {
        // Steps of 15.2 leave just over 1 pixel between dollops of radius 7. They run from x 26 to
        // 102 and cover most of the line where the upper tier meets the lower one.
        c.Fill(Circle({kMid - 38 + i * 15.2f, 72}, 7), Rgba::Hex(0xffffff));
    }
    c.Fill(RoundedRect(kMid - 3, 22, 6, 22, 2), Rgba::Hex(0x64b5f6));
    c.Fill(Ellipse({kMid, 16}, 5, 8), Rgba::Hex(0xffb300));
    c.Fill(Circle({kMid, 92}, 6), Rgba::Hex(0xe53935));
    return c;
}

Canvas Cocktail() {
    Canvas c(kSize, kSize);
    const Rgba glass = Rgba::Hex(0xe3f2fd, 0.9f);
    c.Fill(Polygon({{kMid - 44, 24}, {kMid + 44, 24}, {kMid, 72}}), glass);
    c.Fill(Polygon({{kMid - 34, 30}, {kMid + 34, 30}, {kMid, 66}}), Rgba::Hex(0xff7043));
    c.Fill(Segment({kMid, 70}, {kMid, 108}, 6), glass);
    c.Fill(Ellipse({kMid, 110}, 26, 6), glass);
    c.Fill(Segment({kMid + 10, 36}, {kMid + 38, 8}, 4), Rgba::Hex(0x8d6e63));
    c.Fill(Circle({kMid + 30, 26}, 9), Rgba::Hex(0xc62828));
    return c;
}

Canvas GiftBox() {
    Canvas c(kSize, kSize);
    const Rgba box = Rgba::Hex(0x8e24aa);
    c.Fill(RoundedRect(kMid - 42, 56, 84, 60, 6), VerticalGradient(box, 56, box.Darker(0.3f), 116));
    c.Fill(RoundedRect(kMid - 48, 42, 96, 18, 5), box.Lighter(0.15f));
    c.Fill(RoundedRect(kMid - 8, 42, 16, 74, 2), kGold);
    c.Fill(Rotated(Ellipse({kMid - 18, 32}, 18, 10), {kMid - 18, 32}, 0.4f), kGold);
    c.Fill(Rotated(Ellipse({kMid + 18, 32}, 18, 10), {kMid + 18, 32}, -0.4f), kGold);
    // Painted last to cover the inner ends of both bow loops.
    c.Fill(Circle({kMid, 40}, 8), kGold.Darker(0.15f));
    return c;
}

Canvas Gem() {
    Canvas c(kSize, kSize);
    const Vec2 top[] = {{kMid - 48, 44}, {kMid - 26, 20}, {kMid + 26, 20}, {kMid + 48, 44}};
    // The whole outline is filled first, and its colour remains as the facets the next three fills
    // leave bare: the middle triangle at the top and the two lower flanks.
    c.Fill(Polygon({top[0], top[1], top[2], top[3], {kMid, 112}}), Rgba::Hex(0x29b6f6));
    c.Fill(Polygon({top[0], top[1], {kMid, 20}, {kMid - 14, 44}}), Rgba::Hex(0x81d4fa));
    c.Fill(Polygon({{kMid - 14, 44}, {kMid + 14, 44}, {kMid, 112}}), Rgba::Hex(0x4fc3f7));
    c.Fill(Polygon({top[3], top[2], {kMid, 20}, {kMid + 14, 44}}), Rgba::Hex(0x039be5));
    c.Fill(Outline(Polygon({top[0], top[1], top[2], top[3], {kMid, 112}}), 3), Rgba::Hex(0x01579b));
    return c;
}

Canvas Crown() {
    Canvas c(kSize, kSize);
    const Shape crown = Polygon({{kMid - 46, 98},
                                 {kMid - 50, 38},
                                 {kMid - 24, 66},
                                 {kMid, 28},
                                 {kMid + 24, 66},
                                 {kMid + 50, 38},
                                 {kMid + 46, 98}});
    c.Fill(crown, VerticalGradient(kGold.Lighter(0.3f), 28, kGold.Darker(0.25f), 98));
    c.Fill(Outline(crown, 3), kGold.Darker(0.45f));
    c.Fill(RoundedRect(kMid - 48, 96, 96, 14, 4), kGold.Darker(0.15f));
    c.Fill(Circle({kMid, 80}, 8), Rgba::Hex(0xe53935));
    c.Fill(Circle({kMid - 26, 84}, 6), Rgba::Hex(0x1e88e5));
    c.Fill(Circle({kMid + 26, 84}, 6), Rgba::Hex(0x43a047));
    for (float x : {kMid - 50, kMid, kMid + 50}) {
        // Each ball sits 2 above its point: 26 over the middle one at 28, 36 over the side ones at
        // 38. Comparing floats exactly works here because the list holds kMid itself.
        c.Fill(Circle({x, x == kMid ? 26.0f : 36.0f}, 6), kGold.Lighter(0.4f));
    }
    return c;
}

Canvas Coffee() {
    Canvas c(kSize, kSize);
    const Rgba cup = Rgba::Hex(0xfafafa);
    c.Fill(Ellipse({kMid, 108}, 50, 9), Rgba::Hex(0xbdbdbd));
    // Sweeping from -90 to 90 leaves the right half of a ring centred on the cup's right edge at x
    // 102.
    c.Fill(Arc({kMid + 38, 70}, 14, 8, -90, 180), cup.Darker(0.1f));
    c.Fill(RoundedRect(kMid - 38, 44, 76, 62, 18), cup);
    c.Fill(Outline(RoundedRect(kMid - 38, 44, 76, 62, 18), 2), Rgba::Hex(0x9e9e9e));
    c.Fill(Ellipse({kMid, 50}, 34, 6), Rgba::Hex(0x6d4c41));
    for (float x : {kMid - 12, kMid + 8}) {
        c.Fill(Arc({x, 26}, 8, 3, 90, 180), Rgba::Hex(0xffffff, 0.8f));
    }
    c.Fill(SuitShape(Suit::Hearts, {kMid, 78}, 20), Rgba::Hex(0xe53935));
    return c;
}

Canvas Teddy() {
    Canvas c(kSize, kSize);
    const Rgba fur = Rgba::Hex(0xa1673f);
    c.Fill(Circle({kMid - 28, 28}, 14), fur);
    c.Fill(Circle({kMid + 28, 28}, 14), fur);
    c.Fill(Ellipse({kMid, 96}, 34, 28), fur.Darker(0.1f));
    c.Fill(Ellipse({kMid, 100}, 18, 16), fur.Lighter(0.35f));
    c.Fill(Circle({kMid, 52}, 32), fur);
    // The inner ears wait until after the head because they reach about 2 pixels into it and would
    // be partly covered: the centres are about 37 apart and the radii are 32 and 7.
    c.Fill(Circle({kMid - 28, 28}, 7), fur.Lighter(0.35f));
    c.Fill(Circle({kMid + 28, 28}, 7), fur.Lighter(0.35f));
    c.Fill(Ellipse({kMid, 62}, 14, 11), fur.Lighter(0.4f));
    c.Fill(Ellipse({kMid, 57}, 6, 4), Rgba::Hex(0x3e2723));
    c.Fill(Circle({kMid - 12, 46}, 4), Rgba::Hex(0x3e2723));
    c.Fill(Circle({kMid + 12, 46}, 4), Rgba::Hex(0x3e2723));
    c.Fill(SuitShape(Suit::Hearts, {kMid, 98}, 18), Rgba::Hex(0xe53935));
    return c;
}

}  // namespace

void AddGifts(std::vector<Picture>& out) {
    using Maker = Canvas (*)();
    // The order must match GiftPictureName. A kGiftCount above the number of painters would leave
    // null pointers that the loop then calls, while a smaller one fails to compile.
    constexpr Maker kGifts[kGiftCount] = {Rose, Cake, Cocktail, GiftBox, Gem, Crown, Coffee, Teddy};
    for (int i = 0; i < kGiftCount; ++i) {
        out.push_back(MakePicture(GiftPictureName(i), kGifts[i]()));
    }
}

}  // namespace corvanta::art
