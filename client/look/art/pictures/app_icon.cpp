#include <numbers>

#include "client/look/art/pictures/pictures.hpp"
#include "client/look/art/pictures/suits.hpp"

namespace corvanta::art {
namespace {

constexpr float kSize = kAppIconPixelSize;
constexpr float kMid = kSize / 2;
const Rgba kFelt = Rgba::Hex(0x1f8a4c);
const Rgba kGold = Rgba::Hex(0xf5b82e);
const Rgba kPaper = Rgba::Hex(0xfdfdf8);

// Three cards fanned from a pivot below the middle, the front one carrying a heart.
void CardFan(Canvas& c) {
    const Vec2 pivot{kMid, 150};
    const float turns[] = {-0.42f, 0.0f, 0.42f};
    for (float turn : turns) {
        const Shape card = Rotated(RoundedRect(kMid - 30, 36, 60, 88, 8), pivot, turn);
        c.Fill(Translated(Offset(card, 1), {0, 3}), Rgba::Hex(0, 0.3f), 3);
        c.Fill(Offset(card, 2), Rgba::Hex(0x8a8a84));
        c.Fill(card, kPaper);
    }
    c.Fill(SuitShape(Suit::Hearts, {kMid, 72}, 30), Rgba::Hex(0xcc1a22));
}

}  // namespace

void AddAppIcon(std::vector<Picture>& out) {
    Canvas c(kAppIconPixelSize, kAppIconPixelSize);
    const Shape square = RoundedRect(0, 0, kSize, kSize, 36);
    c.Fill(square, VerticalGradient(kFelt.Lighter(0.25f), 0, kFelt.Darker(0.35f), kSize));
    c.Fill(Outline(Offset(square, -6), 4), kGold.WithAlpha(0.8f));
    CardFan(c);
    // The gold "C" in front of the fan, open to the right.
    const Vec2 letter{kMid, 138};
    c.Fill(Translated(Arc(letter, 30, 14, 45, 270), {0, 3}), Rgba::Hex(0, 0.45f), 3);
    c.Fill(Arc(letter, 30, 14, 45, 270),
           VerticalGradient(kGold.Lighter(0.4f), 102, kGold.Darker(0.25f), 174));
    out.push_back(MakePicture(std::string(kAppIconPicture), c));
}

}  // namespace corvanta::art
