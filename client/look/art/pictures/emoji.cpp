/*
 * Paints the emoji as 128 by 128 pictures from a table of facial features instead of one painter
 * per face. AddEmoji walks kEmoji, Emoji lays down the face for one row, then DrawEyes and
 * DrawMouth add to the same canvas. Later fills cover earlier ones, so call order is stacking
 * order. Coordinates are pixels with y growing downwards, and Arc takes a start and a sweep in
 * degrees, with 0 to the right and 90 straight down.
 */
#include <string>

#include "client/look/art/pictures/pictures.hpp"
#include "client/look/art/pictures/suits.hpp"

namespace corvanta::art {
namespace {

constexpr int kSize = 128;
constexpr float kMid = kSize / 2.0f;
const Rgba kInk = Rgba::Hex(0x5a3410);
const Rgba kRed = Rgba::Hex(0xe0263a);

enum class Eyes { Dots, Closed, Wink, Hearts, Shades, Wide, Stars };
enum class Mouth { Smile, Grin, Smirk, Open, Frown, Flat, Kiss };

struct EmojiLook {
    Eyes eyes;
    Mouth mouth;
    // The angry flag alone recolours the face; it bends the brows only when brows is set too.
    bool angry = false, tears = false, brows = false, blush = false;
};

// The row index becomes the number in the picture name, so reordering rows changes which face a
// name shows. If kEmojiCount exceeded the rows given, the extra entries would silently become Dots
// with Smile, the zero values of both enums; too many rows fail to compile.
constexpr EmojiLook kEmoji[kEmojiCount] = {
    {Eyes::Dots, Mouth::Smile, false, false, false, true},
    {Eyes::Closed, Mouth::Grin},
    {Eyes::Wink, Mouth::Smile},
    {Eyes::Hearts, Mouth::Smile},
    {Eyes::Shades, Mouth::Smirk},
    {Eyes::Wide, Mouth::Open, false, false, true},
    {Eyes::Dots, Mouth::Frown, false, false, true},
    {Eyes::Dots, Mouth::Frown, true, false, true},
    {Eyes::Closed, Mouth::Frown, false, true},
    {Eyes::Closed, Mouth::Kiss, false, false, false, true},
    {Eyes::Dots, Mouth::Flat},
    {Eyes::Stars, Mouth::Grin},
};

void DrawEyes(Canvas& c, Eyes eyes) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 at{kMid + side * 20, 52};
        switch (eyes) {
            case Eyes::Dots:
                c.Fill(Ellipse(at, 6, 9), kInk);
                break;
            case Eyes::Wide:
                c.Fill(Circle(at, 11), Rgba::Hex(0xffffff));
                c.Fill(Outline(Circle(at, 11), 2), kInk);
                c.Fill(Circle(at, 5), kInk);
                break;
            case Eyes::Closed:
                c.Fill(Arc({at.x, at.y + 5}, 9, 4, 200, 140), kInk);
                break;
            case Eyes::Wink:
                if (side < 0) {
                    c.Fill(Ellipse(at, 6, 9), kInk);
                } else {
                    c.Fill(Arc({at.x, at.y + 5}, 9, 4, 200, 140), kInk);
                }
                break;
            case Eyes::Hearts:
                c.Fill(SuitShape(Suit::Hearts, at, 24), kRed);
                break;
            case Eyes::Stars:
                c.Fill(Star(at, 14, 6, 5), Rgba::Hex(0xff8f00));
                break;
            case Eyes::Shades:
                break;
        }
    }
    // The glasses are one object with a bridge, so they are drawn once after the loop. The bridge
    // runs from x 56 to 72 and overlaps the lenses, which end at 58 and start again at 70.
    if (eyes == Eyes::Shades) {
        const Rgba glass = Rgba::Hex(0x1a1a1a);
        c.Fill(RoundedRect(kMid - 42, 42, 36, 22, 9), glass);
        c.Fill(RoundedRect(kMid + 6, 42, 36, 22, 9), glass);
        c.Fill(Segment({kMid - 8, 48}, {kMid + 8, 48}, 4), glass);
        c.Fill(Segment({kMid - 34, 47}, {kMid - 24, 47}, 3), Rgba::Hex(0xffffff, 0.5f));
    }
}

void DrawMouth(Canvas& c, Mouth mouth) {
    switch (mouth) {
        case Mouth::Smile:
            c.Fill(Arc({kMid, 70}, 24, 5, 25, 130), kInk);
            break;
        case Mouth::Grin: {
            // HalfPlane keeps the side its normal points away from, here everything below y 78.
            // Tongue and teeth are clipped to this shape so neither spills onto the face.
            const Shape open = Intersect(Circle({kMid, 74}, 26), HalfPlane({0, 78}, {0, -1}));
            c.Fill(open, Rgba::Hex(0x6b1d1d));
            c.Fill(Intersect(Circle({kMid, 106}, 14), open), Rgba::Hex(0xf06292));
            c.Fill(Intersect(RoundedRect(kMid - 26, 78, 52, 8, 0), open), Rgba::Hex(0xffffff));
            break;
        }
        case Mouth::Smirk:
            c.Fill(Arc({kMid + 6, 72}, 20, 5, 20, 100), kInk);
            break;
        case Mouth::Open:
            c.Fill(Ellipse({kMid, 90}, 11, 14), Rgba::Hex(0x6b1d1d));
            break;
        case Mouth::Frown:
            c.Fill(Arc({kMid, 104}, 20, 5, 215, 110), kInk);
            break;
        case Mouth::Flat:
            c.Fill(Segment({kMid - 16, 90}, {kMid + 16, 90}, 5), kInk);
            break;
        case Mouth::Kiss:
            c.Fill(Arc({kMid + 2, 84}, 6, 4, 270, 180), kInk);
            c.Fill(Arc({kMid + 2, 96}, 6, 4, 270, 180), kInk);
            c.Fill(SuitShape(Suit::Hearts, {kMid + 30, 84}, 18), kRed);
            break;
    }
}

Canvas Emoji(const EmojiLook& look) {
    Canvas c(kSize, kSize);
    const Vec2 centre{kMid, kMid};
    const Shape face = Circle(centre, kMid - 4);
    const Rgba light = look.angry ? Rgba::Hex(0xff8a65) : Rgba::Hex(0xffe066);
    const Rgba dark = look.angry ? Rgba::Hex(0xd84315) : Rgba::Hex(0xf5a623);
    c.Fill(Offset(face, 1), Rgba::Hex(0, 0.25f), 4);
    c.Fill(face, RadialGradient(light, {kMid - 14, kMid - 18}, kMid * 1.3f, dark));
    c.Fill(Outline(face, 3), dark.Darker(0.25f));
    if (look.blush) {
        c.Fill(Ellipse({kMid - 34, 74}, 10, 6), Rgba::Hex(0xff6f61, 0.45f));
        c.Fill(Ellipse({kMid + 34, 74}, 10, 6), Rgba::Hex(0xff6f61, 0.45f));
    }
    if (look.brows) {
        // With 8 the inner ends drop to y 40 and the outer ends rise to 24, a scowl; with -5 the
        // inner ends rise to 27 and the outer ones sink to 37, a worried look.
        const float tilt = look.angry ? 8.0f : -5.0f;
        c.Fill(Segment({kMid - 32, 32 - tilt}, {kMid - 12, 32 + tilt}, 5), kInk);
        c.Fill(Segment({kMid + 12, 32 + tilt}, {kMid + 32, 32 - tilt}, 5), kInk);
    }
    DrawEyes(c, look.eyes);
    DrawMouth(c, look.mouth);
    if (look.tears) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 drop{kMid + side * 26, 78};
            // The triangle's base sits 2 above the circle's centre, where the circle reaches about
            // 6.7 to each side, so corners at 6.5 stay inside it and the drop has no notches.
            c.Fill(Union({Circle(drop, 7), Polygon({{drop.x - 6.5f, drop.y - 2},
                                                    {drop.x + 6.5f, drop.y - 2},
                                                    {drop.x, drop.y - 18}})}),
                   Rgba::Hex(0x4fc3f7));
        }
    }
    return c;
}

}  // namespace

void AddEmoji(std::vector<Picture>& out) {
    for (int i = 0; i < kEmojiCount; ++i) {
        out.push_back(MakePicture("Emoji/" + std::to_string(i), Emoji(kEmoji[i])));
    }
}

}  // namespace corvanta::art
