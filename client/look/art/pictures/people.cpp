/*
 * Paints the round people pictures in code: numbered avatars, a neutral default profile and named
 * robots. AddPeople walks the look tables and hands each row to Avatar or Robot, which paints a
 * fresh square canvas and returns it to be wrapped as a named picture. The painters work from back
 * to front, so the order of the Fill calls decides what hides what. They share a layout: a disc of
 * radius 78 centred on the canvas, with anything that could spill past it intersected with that
 * disc and a pale rim drawn last.
 */
#include <string>

#include "client/look/art/pictures/pictures.hpp"

namespace corvanta::art {
namespace {

constexpr int kSize = 160;
constexpr float kMid = kSize / 2.0f;

enum class Hair { Short, Long, Bun, Bald, Curly, Spiky };

// Colours are packed as 0xRRGGBB for Rgba::Hex. The hair colour matters for bald looks too,
// because the beard is painted with it.
struct AvatarLook {
    std::uint32_t background, skin, hair, shirt;
    Hair style;
    bool beard;
};

// Twelve distinct people: background, skin, hair and shirt colours, hair style.
constexpr AvatarLook kAvatars[kAvatarCount] = {
    {0x3f7fd6, 0xf1c6a0, 0x3b2a1f, 0xe04b4b, Hair::Short, false},
    {0xe0607e, 0xe8b48f, 0x7a3d1c, 0x2f8f6d, Hair::Long, false},
    {0x3fae7a, 0x8d5a3b, 0x111111, 0xf0b233, Hair::Curly, false},
    {0x8a5fd1, 0xf5d0b5, 0xd9a441, 0x3366cc, Hair::Bun, false},
    {0xf0a030, 0xc68a5e, 0x222222, 0x5a4fcf, Hair::Bald, true},
    {0x2fb3c4, 0xf1c6a0, 0xb5532a, 0x444b5a, Hair::Spiky, false},
    {0xd6513f, 0x6b4428, 0x1a1a1a, 0xeeeeee, Hair::Short, true},
    {0x5c6bc0, 0xe8b48f, 0x111111, 0xff8a65, Hair::Long, false},
    {0x43a047, 0xf5d0b5, 0x8d6e63, 0x7e57c2, Hair::Curly, false},
    {0xec407a, 0x8d5a3b, 0x3e2723, 0xffca28, Hair::Bun, false},
    {0x00897b, 0xf1c6a0, 0x9e9e9e, 0x1e88e5, Hair::Bald, true},
    {0x6d4c41, 0xc68a5e, 0xf4d35e, 0x26a69a, Hair::Spiky, false},
};

void DrawFace(Canvas& c, Vec2 head, float r, Rgba ink) {
    // Offsets scale with the head radius. For the avatar's head at (80, 66) with r = 30, the eyes
    // sit at x 69.2 and 90.8, y 64.5. Y grows downwards, so an arc from 30 degrees through 120
    // more is the lower part of a circle, a smile.
    c.Fill(Circle({head.x - r * 0.36f, head.y - r * 0.05f}, r * 0.1f), ink);
    c.Fill(Circle({head.x + r * 0.36f, head.y - r * 0.05f}, r * 0.1f), ink);
    c.Fill(Arc({head.x, head.y + r * 0.12f}, r * 0.4f, r * 0.1f, 30, 120), ink);
}

Canvas Avatar(const AvatarLook& look) {
    Canvas c(kSize, kSize);
    const Shape disc = Circle({kMid, kMid}, kMid - 2);
    const Rgba bg = Rgba::Hex(look.background);
    c.Fill(disc, RadialGradient(bg.Lighter(0.3f), {kMid, kMid * 0.7f}, kMid, bg.Darker(0.2f)));
    const Rgba skin = Rgba::Hex(look.skin), hair = Rgba::Hex(look.hair);
    const Vec2 head{kMid, 66};
    const float r = 30;
    // The shirt ellipse reaches y 192 (150 + 42), past the disc's bottom at 158, so it must be cut
    // to the disc or it would fill the transparent corners.
    auto clipped = [&](Shape s) { return Intersect(std::move(s), disc); };
    // Long hair goes down before the shirt, neck and head so that it hangs behind them. It spans y
    // 39 to 114, and the shirt, whose top is at y 108, covers its lower edge.
    if (look.style == Hair::Long) {
        c.Fill(clipped(RoundedRect(head.x - r * 1.15f, head.y - r * 0.9f, r * 2.3f, r * 2.5f, r)),
               hair);
    }
    c.Fill(clipped(Ellipse({kMid, 150}, 56, 42)), Rgba::Hex(look.shirt));
    c.Fill(clipped(Intersect(Ellipse({kMid, 150}, 56, 42), HalfPlane({0, 120}, {0, 1}))),
           Rgba::Hex(look.shirt).Darker(0.15f));
    // The neck runs from y 84 to 108, where the shirt ellipse begins. The head comes later and
    // hides the neck's upper end and the inner halves of the ears.
    c.Fill(RoundedRect(kMid - 11, head.y + r * 0.6f, 22, 24, 8), skin.Darker(0.1f));
    c.Fill(Circle({head.x - r, head.y + 2}, 7), skin.Darker(0.05f));
    c.Fill(Circle({head.x + r, head.y + 2}, 7), skin.Darker(0.05f));
    c.Fill(Ellipse(head, r, r * 1.08f), skin);
    switch (look.style) {
        case Hair::Short:
        case Hair::Long:
            // The cap is an ellipse slightly larger than the face, cut by a horizontal line at y
            // 55.5 (66 - 10.5), which keeps the hair above the eyes at 64.5. Long hair needs this
            // cap as well, since its back part is hidden behind the head.
            c.Fill(Intersect(Ellipse({head.x, head.y - 4}, r + 3, r * 1.08f + 2),
                             HalfPlane({0, head.y - r * 0.35f}, {0, 1})),
                   hair);
            break;
        case Hair::Bun:
            c.Fill(Circle({head.x, head.y - r * 1.2f}, r * 0.45f), hair);
            c.Fill(Intersect(Ellipse({head.x, head.y - 4}, r + 2, r * 1.08f + 2),
                             HalfPlane({0, head.y - r * 0.4f}, {0, 1})),
                   hair);
            break;
        case Hair::Curly:
            for (int i = 0; i < 7; ++i) {
                // Seven curls step 10 pixels from x 50 to 110. Their radius of 10.8 exceeds the
                // step, so neighbours overlap without gaps, and odd ones sit 4 pixels lower.
                const float x = head.x - r + i * r / 3;
                c.Fill(Circle({x, head.y - r * 0.75f + (i % 2) * 4.0f}, r * 0.36f), hair);
            }
            break;
        case Hair::Spiky:
            for (int i = 0; i < 5; ++i) {
                // Spike centres run 56, 68, 80, 92, 104. Bases 18 wide on a step of 12 overlap,
                // and the cap filled after the loop joins them to the head.
                const float x = head.x - r * 0.8f + i * r * 0.4f;
                c.Fill(Polygon({{x - 9, head.y - r * 0.5f},
                                {x + 9, head.y - r * 0.5f},
                                {x + 3, head.y - r * 1.45f}}),
                       hair);
            }
            c.Fill(Intersect(Ellipse({head.x, head.y - 4}, r + 2, r),
                             HalfPlane({0, head.y - r * 0.45f}, {0, 1})),
                   hair);
            break;
        case Hair::Bald:
            c.Fill(Ellipse({head.x - r * 0.3f, head.y - r * 0.6f}, r * 0.3f, r * 0.15f),
                   skin.Lighter(0.35f));
            break;
    }
    if (look.beard) {
        // The normal (0, -1) is the reverse of the one used for hair, so this keeps the part below
        // y 75 as a beard. It must precede DrawFace, or it would cover the mouth.
        c.Fill(Intersect(Ellipse({head.x, head.y + 6}, r + 1, r * 1.08f + 2),
                         HalfPlane({0, head.y + r * 0.3f}, {0, -1})),
               hair);
    }
    DrawFace(c, head, r, Rgba::Hex(0x2a1c14));
    if (look.beard) {
        // Repaints the mouth in a light tone, because dark ink would be lost against a dark beard.
        // The arc's numbers must stay equal to those in DrawFace, or the ink mouth would show
        // beside it.
        c.Fill(Arc({head.x, head.y + r * 0.12f}, r * 0.4f, r * 0.1f, 30, 120), skin.Lighter(0.5f));
    }
    c.Fill(Outline(disc, 3), Rgba::Hex(0xffffff, 0.85f));
    return c;
}

// Head and shoulders, the shape shared by the default picture and the people icons.
Canvas DefaultProfile() {
    Canvas c(kSize, kSize);
    const Shape disc = Circle({kMid, kMid}, kMid - 2);
    c.Fill(disc, VerticalGradient(Rgba::Hex(0xb9c2cc), 0, Rgba::Hex(0x8795a3), kSize));
    const Rgba figure = Rgba::Hex(0xeef2f5);
    c.Fill(Circle({kMid, 62}, 30), figure);
    // The shoulders start at y 104 and the head ends at 92, which leaves a 12 pixel gap in place
    // of a neck.
    c.Fill(Intersect(Ellipse({kMid, 150}, 56, 46), disc), figure);
    c.Fill(Outline(disc, 3), Rgba::Hex(0xffffff, 0.85f));
    return c;
}

struct RobotLook {
    std::uint32_t background, body, eyes;
    bool visor, antenna, roundHead;
};

constexpr RobotLook kRobots[] = {
    {0x263238, 0x90a4ae, 0x40c4ff, false, true, false},
    {0x4a148c, 0xce93d8, 0xffeb3b, true, true, true},
    {0x1b5e20, 0xa5d6a7, 0xff5252, false, false, false},
    {0xbf360c, 0xffcc80, 0x00e5ff, true, true, false},
    {0x0d47a1, 0x81d4fa, 0xff4081, false, true, true},
    {0x3e2723, 0xbcaaa4, 0x76ff03, true, false, true},
    {0x880e4f, 0xf48fb1, 0x18ffff, false, true, false},
    {0x004d40, 0x80cbc4, 0xffab40, true, true, true},
    {0x37474f, 0xcfd8dc, 0xffd740, false, true, true},
};
// Rows are matched to names by index. This catches a differing count but not a changed order, so
// keep both lists in the same sequence.
static_assert(std::size(kRobots) == kRobotPictureNames.size());

Canvas Robot(const RobotLook& look) {
    Canvas c(kSize, kSize);
    const Shape disc = Circle({kMid, kMid}, kMid - 2);
    const Rgba bg = Rgba::Hex(look.background), body = Rgba::Hex(look.body),
               eye = Rgba::Hex(look.eyes);
    c.Fill(disc, RadialGradient(bg.Lighter(0.25f), {kMid, kMid * 0.6f}, kMid, bg.Darker(0.3f)));
    const Rgba metal = body.Darker(0.35f);
    if (look.antenna) {
        // The rod ends at y 42, two pixels inside the head that starts at y 40 and is painted
        // later, so no gap shows.
        c.Fill(Segment({kMid, 42}, {kMid, 22}, 5), metal);
        c.Fill(Circle({kMid, 20}, 8), eye);
    }
    c.Fill(Intersect(RoundedRect(kMid - 46, 122, 92, 60, 18), disc),
           VerticalGradient(body.Darker(0.1f), 122, body.Darker(0.45f), 160));
    c.Fill(RoundedRect(kMid - 60, 66, 14, 30, 5), metal);
    c.Fill(RoundedRect(kMid + 46, 66, 14, 30, 5), metal);
    const Shape head = look.roundHead ? RoundedRect(kMid - 48, 40, 96, 82, 38)
                                      : RoundedRect(kMid - 48, 40, 96, 82, 14);
    c.Fill(head, VerticalGradient(body.Lighter(0.35f), 40, body.Darker(0.15f), 122));
    c.Fill(Outline(head, 3), metal);
    if (look.visor) {
        const Shape visor = RoundedRect(kMid - 36, 60, 72, 24, 12);
        c.Fill(visor, Rgba::Hex(0x101418));
        c.Fill(RoundedRect(kMid - 28, 66, 56, 12, 6), eye);
    } else {
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 at{kMid + side * 20, 72};
            c.Fill(Circle(at, 13), Rgba::Hex(0x101418));
            c.Fill(Circle(at, 8), eye);
            c.Fill(Circle({at.x - 3, at.y - 3}, 3), Rgba::Hex(0xffffff, 0.8f));
        }
    }
    const Shape mouth = RoundedRect(kMid - 24, 96, 48, 14, 4);
    c.Fill(mouth, Rgba::Hex(0x101418));
    // Starts at 1 because bar 0 would fall on the mouth's left edge. Three bars at 12 pixel steps
    // split its 48 pixels into four teeth.
    for (int i = 1; i < 4; ++i) {
        c.Fill(RoundedRect(kMid - 24 + i * 12 - 1, 96, 2, 14, 0), body.Darker(0.2f));
    }
    c.Fill(Outline(disc, 3), Rgba::Hex(0xffffff, 0.85f));
    return c;
}

}  // namespace

void AddPeople(std::vector<Picture>& out) {
    for (int i = 0; i < kAvatarCount; ++i) {
        // The row index becomes part of the name, so reordering kAvatars changes which face a
        // given number shows.
        out.push_back(MakePicture("Avatar/" + std::to_string(i), Avatar(kAvatars[i])));
    }
    out.push_back(MakePicture(std::string(kDefaultProfilePicture), DefaultProfile()));
    for (std::size_t i = 0; i < kRobotPictureNames.size(); ++i) {
        out.push_back(
            MakePicture("Robot/" + std::string(kRobotPictureNames[i]), Robot(kRobots[i])));
    }
}

}  // namespace corvanta::art
