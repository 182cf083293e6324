/*
 * Draws the interface icons at 96 by 96, looked up by name. IconMakers builds a table from name to
 * a callable, and AddIcons runs through kIconNames, calls the matching entry and appends the
 * canvas as a picture under the Icon/ prefix. Single-colour icons are described as one combined
 * Shape and share Glyph for their shadow and white fill, while the multicoloured ones have their
 * own painters. As fills stack in call order, backgrounds come first. Arc angles are degrees,
 * rotations are radians, and y grows downwards.
 */
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "client/look/art/pictures/pictures.hpp"
#include "client/look/art/pictures/suits.hpp"

namespace corvanta::art {
namespace {

constexpr int kSize = 96;
constexpr float kMid = kSize / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;
// Glyph icons are white so they read on any button colour; a soft shadow keeps them readable on
// light panels too.
const Rgba kGlyph = Rgba::Hex(0xffffff);
const Rgba kGold = Rgba::Hex(0xf5b82e);

// The shadow is the same shape moved down 2 pixels and has to be filled first, or it would darken
// the white. Holes made with Subtract stay unpainted apart from the shadow, so the button shows
// through cut-outs such as the tick in the shield.
Canvas Glyph(const Shape& shape) {
    Canvas c(kSize, kSize);
    c.Fill(Translated(shape, {0, 2}), Rgba::Hex(0, 0.35f), 3);
    c.Fill(shape, kGlyph);
    return c;
}

// Head and shoulders, all in proportion to scale. The shoulders are the upper half of an ellipse
// centred 38 units below the head's centre; being 22 high they start at 16, and the head ends at
// 13, so a gap of 3 units separates the two.
Shape Person(Vec2 head, float scale) {
    return Union({Circle(head, 13 * scale),
                  Intersect(Ellipse({head.x, head.y + 38 * scale}, 26 * scale, 22 * scale),
                            HalfPlane({0, head.y + 38 * scale}, {0, 1}))});
}

// Symmetric about y 48, the canvas middle, so the sound waves and the mute cross centred on kMid
// line up with it. The cone ends at x 50, which is where the sound-on arcs are centred.
Shape Speaker() {
    return Polygon({{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}});
}

Canvas Coin() {
    Canvas c(kSize, kSize);
    const Vec2 centre{kMid, kMid};
    c.Fill(Circle({kMid, kMid + 3}, 40), kGold.Darker(0.45f));
    c.Fill(Circle(centre, 40),
           RadialGradient(kGold.Lighter(0.45f), {kMid - 12, kMid - 14}, 56, kGold.Darker(0.2f)));
    c.Fill(Outline(Circle(centre, 31), 3), kGold.Darker(0.3f));
    c.Fill(Star(centre, 20, 9, 5), kGold.Darker(0.3f));
    return c;
}

Canvas GoldStar() {
    Canvas c(kSize, kSize);
    // With a point up, a five-pointed star of radius 44 reaches 44 above its centre but only about
    // 36 below it. Centring it 4 below the middle evens this out: it spans about y 8 to 88.
    const Shape star = Star({kMid, kMid + 4}, 44, 19, 5);
    c.Fill(Offset(star, 2), kGold.Darker(0.45f));
    c.Fill(star, VerticalGradient(kGold.Lighter(0.45f), 4, kGold.Darker(0.15f), 90));
    return c;
}

Canvas LevelBadge() {
    Canvas c(kSize, kSize);
    const Rgba blue = Rgba::Hex(0x2f7fe0);
    const Shape badge = Polygon({{kMid, 4}, {88, 22}, {84, 64}, {kMid, 92}, {12, 64}, {8, 22}});
    c.Fill(badge, VerticalGradient(blue.Lighter(0.3f), 4, blue.Darker(0.3f), 92));
    c.Fill(Outline(Offset(badge, -4), 3), kGold);
    c.Fill(Star({kMid, 48}, 24, 10, 5), kGold);
    return c;
}

Shape Gear() {
    std::vector<Shape> teeth = {Circle({kMid, kMid}, 30)};
    for (int i = 0; i < 8; ++i) {
        // Each tooth is the top one turned by a further 45 degrees. That one spans y 6 to 26 while
        // the disc begins at 18, so 12 pixels stick out and 8 are buried, leaving no gap at the
        // curved edge.
        teeth.push_back(Rotated(RoundedRect(kMid - 8, 6, 16, 20, 3), {kMid, kMid}, kPi * i / 4));
    }
    return Subtract(Union(teeth), Circle({kMid, kMid}, 13));
}

Canvas Trophy() {
    Canvas c(kSize, kSize);
    // Keeps the lower half of the ellipse, from its widest line at y 14 to its bottom at 62; the
    // rounded bar covers the cut as a rim.
    const Shape cup = Union({Intersect(Ellipse({kMid, 14}, 30, 48), HalfPlane({0, 14}, {0, -1})),
                             RoundedRect(kMid - 30, 10, 60, 8, 2)});
    c.Fill(Arc({kMid - 30, 32}, 13, 6, 90, 180), kGold.Darker(0.15f));
    c.Fill(Arc({kMid + 30, 32}, 13, 6, -90, 180), kGold.Darker(0.15f));
    c.Fill(cup, VerticalGradient(kGold.Lighter(0.4f), 10, kGold.Darker(0.2f), 62));
    c.Fill(RoundedRect(kMid - 6, 58, 12, 16, 2), kGold.Darker(0.2f));
    c.Fill(RoundedRect(kMid - 22, 72, 44, 16, 4), Rgba::Hex(0x6d4c41));
    c.Fill(Star({kMid, 30}, 11, 5, 5), Rgba::Hex(0xffffff, 0.85f));
    return c;
}

Canvas PrizeWheel() {
    Canvas c(kSize, kSize);
    const Vec2 centre{kMid, kMid};
    const Rgba colours[] = {Rgba::Hex(0xe53935), Rgba::Hex(0xfdd835), Rgba::Hex(0x43a047),
                            Rgba::Hex(0x1e88e5)};
    c.Fill(Circle(centre, 42), kGold.Darker(0.3f));
    for (int i = 0; i < 8; ++i) {
        const float a0 = kPi * i / 4, a1 = kPi * (i + 1) / 4;
        // A wedge is the disc cut by two half planes, one along each of its straight edges.
        // HalfPlane keeps the side opposite its normal, so the first drops angles before a0 and
        // the second those after a1. For i of 0 the normals are (0, -1) and about (-0.71, 0.71),
        // leaving 0 to 45 degrees, the wedge just below the right-hand horizontal.
        const Shape sector = Intersect(
            Intersect(Circle(centre, 36), HalfPlane(centre, {std::sin(a0), -std::cos(a0)})),
            HalfPlane(centre, {-std::sin(a1), std::cos(a1)}));
        c.Fill(sector, colours[i % 4]);
    }
    c.Fill(Circle(centre, 9), kGold);
    // Filled last because it overlaps the rim and dips 4 pixels into the wedges, whose top is at y
    // 12.
    c.Fill(Polygon({{kMid - 8, 0}, {kMid + 8, 0}, {kMid, 16}}), Rgba::Hex(0xffffff));
    return c;
}

Canvas GiftIcon() {
    Canvas c(kSize, kSize);
    const Rgba box = Rgba::Hex(0xe53935);
    c.Fill(RoundedRect(14, 42, 68, 46, 5), VerticalGradient(box, 42, box.Darker(0.3f), 88));
    c.Fill(RoundedRect(10, 30, 76, 16, 4), box.Lighter(0.15f));
    c.Fill(RoundedRect(kMid - 6, 30, 12, 58, 2), kGold);
    c.Fill(Rotated(Ellipse({kMid - 14, 22}, 14, 8), {kMid - 14, 22}, 0.4f), kGold);
    c.Fill(Rotated(Ellipse({kMid + 14, 22}, 14, 8), {kMid + 14, 22}, -0.4f), kGold);
    return c;
}

Canvas Smiley() {
    Canvas c(kSize, kSize);
    c.Fill(Circle({kMid, kMid}, 40), Rgba::Hex(0xffd54f));
    c.Fill(Outline(Circle({kMid, kMid}, 40), 3), Rgba::Hex(0xf09d16));
    c.Fill(Ellipse({kMid - 14, 38}, 5, 7), Rgba::Hex(0x5a3410));
    c.Fill(Ellipse({kMid + 14, 38}, 5, 7), Rgba::Hex(0x5a3410));
    c.Fill(Arc({kMid, 52}, 20, 5, 25, 130), Rgba::Hex(0x5a3410));
    return c;
}

Canvas TwoCards() {
    Canvas c(kSize, kSize);
    const Rgba paper = Rgba::Hex(0xfdfdf8), edge = Rgba::Hex(0x8a8a84);
    for (float turn : {-0.26f, 0.22f}) {
        // Both cards turn about the same point near the bottom, which fans them; the heart card
        // comes second and lies on top.
        const Vec2 pivot{kMid, 80};
        const Shape card = Rotated(RoundedRect(kMid - 20, 18, 40, 60, 6), pivot, turn);
        c.Fill(Offset(card, 2), edge);
        c.Fill(card, paper);
        // The suit is placed by hand on the turned card's axis, 34 from the pivot. For the left
        // card, sin(-0.26) * 34 is about -8.7 and cos(-0.26) * 34 about 32.9, giving (39.3, 47.1).
        // The symbol itself is not turned.
        const Vec2 at{kMid + std::sin(turn) * 34, 80 - std::cos(turn) * 34};
        c.Fill(SuitShape(turn < 0 ? Suit::Spades : Suit::Hearts, at, 22),
               turn < 0 ? Rgba::Hex(0x161616) : Rgba::Hex(0xcc1a22));
    }
    return c;
}

Shape Cross(Vec2 centre, float half, float width) {
    return Union(
        {Segment({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}, width),
         Segment({centre.x - half, centre.y + half}, {centre.x + half, centre.y - half}, width)});
}

using IconMaker = std::function<Canvas()>;

// Keys are views of string literals, which live for the whole program, so the map may hold them
// without copying text. When two entries share a key only one is kept, without any warning. Each
// name in kIconNames needs an entry, since AddIcons looks all of them up.
std::map<std::string_view, IconMaker> IconMakers() {
    // The shape is built along with the table and moved into the callable, but Glyph paints it
    // only when the entry is called. std::function requires a copyable target, so Shape has to
    // stay copyable.
    auto glyph = [](Shape shape) { return IconMaker([s = std::move(shape)] { return Glyph(s); }); };
    return {
        {"chips", [] { return Coin(); }},
        {"star", [] { return GoldStar(); }},
        {"level", LevelBadge},
        {"settings", glyph(Gear())},
        {"back",
         glyph(Union({Segment({22, kMid}, {76, kMid}, 10), Segment({22, kMid}, {44, 26}, 10),
                      Segment({22, kMid}, {44, 70}, 10)}))},
        {"close", glyph(Cross({kMid, kMid}, 24, 11))},
        {"friends", glyph(Union({Person({34, 30}, 0.85f), Person({62, 34}, 0.95f)}))},
        {"chat",
         glyph(Union({RoundedRect(10, 14, 76, 52, 16), Polygon({{24, 60}, {44, 60}, {20, 84}})}))},
        {"gift", [] { return GiftIcon(); }},
        {"trophy", [] { return Trophy(); }},
        {"wheel", [] { return PrizeWheel(); }},
        {"sound-on", glyph(Union({Speaker(), Arc({50, kMid}, 14, 6, -50, 100),
                                  Arc({50, kMid}, 28, 6, -50, 100)}))},
        {"sound-off", glyph(Union({Speaker(), Cross({70, kMid}, 11, 7)}))},
        {"music", glyph(Union({Ellipse({28, 72}, 12, 9), Ellipse({70, 64}, 12, 9),
                               Segment({38, 72}, {38, 20}, 6), Segment({80, 64}, {80, 12}, 6),
                               Polygon({{35, 18}, {83, 8}, {83, 22}, {35, 32}})}))},
        {"share",
         glyph(Union({Circle({70, 22}, 12), Circle({26, kMid}, 12), Circle({70, 74}, 12),
                      Segment({26, kMid}, {70, 22}, 6), Segment({26, kMid}, {70, 74}, 6)}))},
        {"lock",
         [] {
             Canvas c(kSize, kSize);
             // The shackle is a half ring on two short legs that run to y 46, 2 past the top of
             // the body at 44, so filling the body afterwards hides their ends.
             c.Fill(Arc({kMid, 38}, 20, 9, 180, 180), Rgba::Hex(0xb0bec5));
             c.Fill(Segment({kMid - 20, 38}, {kMid - 20, 46}, 9), Rgba::Hex(0xb0bec5));
             c.Fill(Segment({kMid + 20, 38}, {kMid + 20, 46}, 9), Rgba::Hex(0xb0bec5));
             c.Fill(RoundedRect(16, 44, 64, 46, 8),
                    VerticalGradient(kGold.Lighter(0.2f), 44, kGold.Darker(0.25f), 90));
             c.Fill(Union({Circle({kMid, 62}, 7), Segment({kMid, 62}, {kMid, 76}, 6)}),
                    Rgba::Hex(0x5d4037));
             return c;
         }},
        {"plus",
         glyph(Union({Segment({kMid, 16}, {kMid, 80}, 14), Segment({16, kMid}, {80, kMid}, 14)}))},
        {"check", glyph(Union({Segment({16, 50}, {38, 72}, 13), Segment({38, 72}, {80, 24}, 13)}))},
        {"timer",
         glyph(Union({Arc({kMid, 52}, 32, 8, 0, 360), Segment({kMid, 52}, {kMid, 32}, 7),
                      Segment({kMid, 52}, {62, 60}, 7), RoundedRect(kMid - 8, 6, 16, 10, 3)}))},
        {"menu", glyph(Union({Segment({18, 26}, {78, 26}, 11), Segment({18, kMid}, {78, kMid}, 11),
                              Segment({18, 70}, {78, 70}, 11)}))},
        {"info",
         glyph(Subtract(Circle({kMid, kMid}, 40),
                        Union({Circle({kMid, 28}, 6), Segment({kMid, 44}, {kMid, 70}, 11)})))},
        {"vibrate",
         glyph(Union({Subtract(RoundedRect(32, 12, 32, 72, 7), RoundedRect(37, 20, 22, 52, 3)),
                      Segment({20, 30}, {14, 40}, 5), Segment({14, 40}, {20, 50}, 5),
                      Segment({20, 50}, {14, 60}, 5), Segment({76, 30}, {82, 40}, 5),
                      Segment({82, 40}, {76, 50}, 5), Segment({76, 50}, {82, 60}, 5)}))},
        {"bell", glyph(Union({Intersect(Circle({kMid, 40}, 26), HalfPlane({0, 40}, {0, 1})),
                              Polygon({{22, 40}, {74, 40}, {80, 70}, {16, 70}}),
                              RoundedRect(10, 68, 76, 8, 4), Circle({kMid, 80}, 8),
                              Circle({kMid, 12}, 5)}))},
        {"video",
         glyph(Union({RoundedRect(8, 26, 58, 44, 9), Polygon({{60, kMid}, {88, 28}, {88, 68}})}))},
        {"logout",
         glyph(Union({Segment({20, 16}, {20, 80}, 8), Segment({20, 16}, {48, 16}, 8),
                      Segment({20, 80}, {48, 80}, 8), Segment({40, kMid}, {84, kMid}, 9),
                      Segment({84, kMid}, {68, 32}, 9), Segment({84, kMid}, {68, 64}, 9)}))},
        {"edit", glyph(Union({Rotated(RoundedRect(kMid - 9, 8, 18, 62, 3), {kMid, kMid}, kPi / 4),
                              Polygon({{18, 78}, {22, 60}, {36, 74}})}))},
        {"user", glyph(Person({kMid, 28}, 1.35f))},
        {"emoji", [] { return Smiley(); }},
        {"home",
         glyph(Subtract(
             Union(
                 {Polygon({{kMid, 10}, {88, 46}, {78, 46}, {78, 86}, {18, 86}, {18, 46}, {8, 46}}),
                  RoundedRect(64, 16, 10, 24, 1)}),
             RoundedRect(kMid - 10, 58, 20, 30, 3)))},
        {"leaderboard", glyph(Union({RoundedRect(8, 50, 24, 38, 3), RoundedRect(36, 24, 24, 64, 3),
                                     RoundedRect(64, 40, 24, 48, 3), Star({kMid, 10}, 9, 4, 5)}))},
        {"key", glyph(Union({Subtract(Circle({30, kMid}, 20), Circle({30, kMid}, 8)),
                             Segment({46, kMid}, {86, kMid}, 10), Segment({72, kMid}, {72, 64}, 9),
                             Segment({84, kMid}, {84, 60}, 9)}))},
        {"invite", glyph(Union({Person({38, 30}, 1.0f), Segment({76, 22}, {76, 54}, 9),
                                Segment({60, 38}, {92, 38}, 9)}))},
        {"refresh", glyph(Union({Arc({kMid, kMid}, 30, 10, -60, 290),
                                 Polygon({{kMid + 10, 8}, {kMid + 34, 26}, {kMid + 6, 38}})}))},
        {"help",
         glyph(Subtract(Circle({kMid, kMid}, 40),
                        Union({Arc({kMid, 36}, 13, 10, 180, 250),
                               Segment({kMid, 50}, {kMid, 58}, 10), Circle({kMid, 72}, 6)})))},
        {"cards", [] { return TwoCards(); }},
        {"grid", glyph(Union({RoundedRect(10, 10, 34, 34, 7), RoundedRect(52, 10, 34, 34, 7),
                              RoundedRect(10, 52, 34, 34, 7), RoundedRect(52, 52, 34, 34, 7)}))},
        {"trash",
         glyph(Union({Subtract(Polygon({{18, 30}, {78, 30}, {72, 88}, {24, 88}}),
                               Union({RoundedRect(34, 40, 6, 38, 3), RoundedRect(45, 40, 6, 38, 3),
                                      RoundedRect(56, 40, 6, 38, 3)})),
                      RoundedRect(10, 18, 76, 8, 3), RoundedRect(36, 8, 24, 12, 3)}))},
        {"send", glyph(Subtract(Polygon({{8, 44}, {88, 10}, {58, 88}, {44, 54}}),
                                Segment({44, 54}, {88, 10}, 4)))},
        {"shield",
         glyph(Subtract(Polygon({{kMid, 6}, {84, 20}, {80, 56}, {kMid, 90}, {16, 56}, {12, 20}}),
                        Union({Segment({30, 48}, {42, 62}, 9), Segment({42, 62}, {66, 34}, 9)})))},
        {"mail",
         glyph(Subtract(RoundedRect(8, 20, 80, 56, 8), Union({Segment({14, 28}, {kMid, 54}, 6),
                                                              Segment({kMid, 54}, {82, 28}, 6)})))},
    };
}

}  // namespace

void AddIcons(std::vector<Picture>& out) {
    const auto makers = IconMakers();
    // kIconNames decides what is drawn and in which order, not the map's sorting. The at call
    // throws std::out_of_range for a name without a maker, whereas a maker whose name is not
    // listed is never painted.
    for (std::string_view name : kIconNames) {
        out.push_back(MakePicture("Icon/" + std::string(name), makers.at(name)()));
    }
}

}  // namespace corvanta::art
