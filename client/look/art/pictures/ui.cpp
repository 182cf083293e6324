/*
 * Draws the reusable interface pieces, from buttons, panels and bars to loading and timer shapes,
 * as small pictures named under "Ui/". Each builder paints its own canvas, and AddUiPieces
 * collects the results in a fixed order. Pieces meant to be resized carry slice borders, which
 * must be wide enough to contain the rounded corners. The ring, spinner, circle, spark and edge
 * fade are pure white so that a tint can give them their colour.
 */
#include <string>

#include "client/look/art/pictures/pictures.hpp"

namespace corvanta::art {
namespace {

// A glossy pill for buttons; the rounded ends and the gloss stay put when it is stretched.
Picture Button(std::string_view name, Rgba colour) {
    constexpr int kW = 120, kH = 88, kR = 30;
    Canvas c(kW, kH);
    const Shape body = RoundedRect(3, 3, kW - 6, kH - 10, kR);
    // The same shape 5 pixels lower and darker, painted first, so that only a lip shows under the
    // button. The body ends at y 81 and the lip at 86, within the 88 pixel canvas.
    c.Fill(Translated(body, {0, 5}), colour.Darker(0.55f));
    c.Fill(body, VerticalGradient(colour.Lighter(0.25f), 3, colour.Darker(0.15f), kH - 7));
    c.Fill(Intersect(Offset(body, -5), HalfPlane({0, 30}, {0, 1})), Rgba::Hex(0xffffff, 0.22f));
    c.Fill(Outline(body, 2), colour.Darker(0.4f));
    // The corner curve ends 33 pixels in (3 + 30) and the gloss stops at y 30, so even the
    // smallest border, 34, takes in both.
    return MakePicture("Ui/" + std::string(name), c, SliceBorders{kR + 6, kR + 4, kR + 6, kR + 10});
}

Picture Panel() {
    constexpr int kS = 96, kR = 26;
    Canvas c(kS, kS);
    const Shape body = RoundedRect(4, 4, kS - 8, kS - 8, kR);
    // A dark shape 2 pixels larger than the body, painted first so that it shows only as a shadow
    // round the edge. The body's 4 pixel margin gives it room.
    c.Fill(Offset(body, 2), Rgba::Hex(0, 0.35f), 4);
    c.Fill(body, VerticalGradient(Rgba::Hex(0xf7f4ee), 4, Rgba::Hex(0xe4ddd0), kS - 4));
    c.Fill(Outline(Offset(body, -3), 2), Rgba::Hex(0xffffff, 0.8f));
    return MakePicture("Ui/panel", c, SliceBorders{kR + 8, kR + 8, kR + 8, kR + 8});
}

Picture InputBox() {
    constexpr int kS = 64, kR = 12;
    Canvas c(kS, kS);
    const Shape body = RoundedRect(1, 1, kS - 2, kS - 2, kR);
    c.Fill(body, Rgba::Hex(0x9aa3ad));
    // Covers all but a 2 pixel rim of the grey shape, which becomes the border. The shading is
    // confined to the first 20 pixels, giving a sunken look.
    c.Fill(Offset(body, -2), VerticalGradient(Rgba::Hex(0xe9edf1), 0, Rgba::Hex(0xffffff), 20));
    return MakePicture("Ui/input", c, SliceBorders{kR + 4, kR + 4, kR + 4, kR + 4});
}

Picture Bar(std::string_view name, Rgba top, Rgba bottom) {
    constexpr int kW = 64, kH = 32, kR = 14;
    Canvas c(kW, kH);
    const Shape body = RoundedRect(1, 1, kW - 2, kH - 2, kR);
    c.Fill(body, VerticalGradient(top, 0, bottom, kH));
    c.Fill(Intersect(Offset(body, -3), HalfPlane({0, 12}, {0, 1})), Rgba::Hex(0xffffff, 0.25f));
    // Borders of 15 out of a height of 32 leave just 2 rows to stretch, so a change to the height
    // or radius must keep the two borders from meeting.
    return MakePicture("Ui/" + std::string(name), c, SliceBorders{kR + 2, kR + 1, kR + 2, kR + 1});
}

// A plain white ring: radial fills tint and cut it for turn timers.
Picture Ring() {
    constexpr int kS = 128;
    Canvas c(kS, kS);
    c.Fill(Outline(Circle({kS / 2.0f, kS / 2.0f}, kS / 2.0f - 8), 12), Rgba::Hex(0xffffff));
    return MakePicture("Ui/ring", c);
}

// A comet-tailed arc for loading indicators; it reads as turning when rotated.
Picture Spinner() {
    constexpr int kS = 96;
    Canvas c(kS, kS);
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        // Counting from i + 1 makes the last segment fully opaque. Squaring thins the tail:
        // halfway along, t = 0.5 gives an alpha of 0.25.
        const float t = static_cast<float>(i + 1) / kSteps;
        // Starts at the top and lays 24 segments of 12 degrees end to end, covering 288 and
        // leaving a gap of 72 between head and tail.
        c.Fill(Arc({kS / 2.0f, kS / 2.0f}, 36, 10, -90 + i * 12.0f, 12),
               Rgba::Hex(0xffffff, t * t));
    }
    return MakePicture("Ui/spinner", c);
}

Picture WhiteCircle() {
    constexpr int kS = 64;
    Canvas c(kS, kS);
    c.Fill(Circle({kS / 2.0f, kS / 2.0f}, kS / 2.0f - 1), Rgba::Hex(0xffffff));
    return MakePicture("Ui/circle", c);
}

Picture Spark() {
    constexpr int kS = 32;
    Canvas c(kS, kS);
    c.Fill(Circle({kS / 2.0f, kS / 2.0f}, 2), Rgba::Hex(0xffffff), 26);
    return MakePicture("Ui/spark", c);
}

// White over its top part, then clearing to nothing at the bottom: tinted with a list's ground
// and laid over its edge, it hides a row the edge cuts.
Picture EdgeFade() {
    constexpr int kW = 8, kH = 64, kSolid = 24;
    Canvas c(kW, kH);
    c.Fill(RoundedRect(0, 0, kW, kSolid, 0), Rgba::Hex(0xffffff));
    // The gradient starts at kSolid, where the solid part ends, so no seam shows. It fades to
    // transparent white, not transparent black, so the tint does not darken on the way.
    c.Fill(RoundedRect(0, kSolid, kW, kH - kSolid, 0),
           VerticalGradient(Rgba::Hex(0xffffff), kSolid, Rgba::Hex(0xffffff, 0), kH));
    return MakePicture("Ui/edge-fade", c);
}

}  // namespace

void AddUiPieces(std::vector<Picture>& out) {
    out.push_back(Panel());
    out.push_back(Button("button-green", Rgba::Hex(0x2e9e4f)));
    out.push_back(Button("button-gold", Rgba::Hex(0xe8a723)));
    out.push_back(Button("button-red", Rgba::Hex(0xd33a32)));
    out.push_back(Button("button-blue", Rgba::Hex(0x2f7fd6)));
    out.push_back(InputBox());
    // The track and its fill share one builder, so their outlines match when one is laid over the
    // other.
    out.push_back(Bar("bar", Rgba::Hex(0x1c2a33), Rgba::Hex(0x34464f)));
    out.push_back(Bar("bar-fill", Rgba::Hex(0xffd45a), Rgba::Hex(0xe59a12)));
    out.push_back(Ring());
    out.push_back(Spinner());
    out.push_back(WhiteCircle());
    out.push_back(Spark());
    out.push_back(EdgeFade());
}

}  // namespace corvanta::art
