/*
 * Paints the card back, the deck and the group frames, and appends them in that order. The back is
 * painted once and then stamped repeatedly to form the deck. Within each picture later fills cover
 * earlier ones, so the order of the calls is the stacking order.
 */
#include <cmath>

#include "engine/art/pictures/pictures.hpp"
#include "engine/art/pictures/suits.hpp"

namespace engine::art {
namespace {

constexpr float kW = kCardPixelWidth;
constexpr float kH = kCardPixelHeight;

// A diagonal lattice, anti-aliased from the distance to the nearest line.
Paint Lattice(Rgba ground, Rgba line, float period, float lineWidth) {
  return [=](float x, float y) {
    // Lines lie at odd multiples of half a period. With period 14 they fall at 7, 21 and so on,
    // and t = 10 gives |0.714 - 0.5| * 14 = 3.
    auto toLine = [&](float t) { return std::abs(t / period - std::floor(t / period) - 0.5f) * period; };
    // x + y grows by the square root of 2 per pixel across a line, so 0.7071 converts to true
    // pixels.
    const float d = std::min(toLine(x + y), toLine(x - y)) * 0.7071f;
    // For width 2 the line colour is full up to d = 0.5, half at 1 and gone at 1.5.
    return ground.Mix(line, std::clamp(lineWidth / 2 + 0.5f - d, 0.0f, 1.0f));
  };
}

Canvas CardBack(Fonts& fonts) {
  Canvas back(kCardPixelWidth, kCardPixelHeight);
  const Rgba red = Rgba::Hex(0xa3162a);
  // The next fill is inset 2 pixels further, leaving this one visible as a rim.
  back.Fill(RoundedRect(0.5f, 0.5f, kW - 1, kH - 1, 13), Rgba::Hex(0x8a8a84));
  back.Fill(RoundedRect(2.5f, 2.5f, kW - 5, kH - 5, 11), Rgba::Hex(0xfbfbf6));
  const Shape field = RoundedRect(12, 12, kW - 24, kH - 24, 7);
  back.Fill(field, Lattice(red, red.Lighter(0.35f), 14, 2));
  back.Fill(Outline(Offset(field, -5), 2), Rgba::Hex(0xf3d27a));
  const Vec2 centre{kW / 2, kH / 2};
  back.Fill(Circle(centre, 34), RadialGradient(red.Lighter(0.15f), centre, 34, red.Darker(0.25f)));
  back.Fill(Outline(Circle(centre, 34), 3), Rgba::Hex(0xf3d27a));
  TextStyle mark;
  mark.inkHeight = 34;
  DrawText(back, fonts, "C", centre, mark, Solid(Rgba::Hex(0xf3d27a)));
  return back;
}

Canvas Deck(const Canvas& back) {
  constexpr int kLayers = 4, kStep = 3;
  Canvas deck(kCardPixelWidth + kLayers * kStep, kCardPixelHeight + kLayers * kStep);
  // Draws the furthest offset first so that the card at (0, 0) ends on top; the last layer reaches
  // the canvas edge exactly, 4 * 3 = 12 pixels beyond one card.
  for (int i = kLayers; i >= 0; --i) {
    deck.Draw(back, i * kStep, i * kStep);
  }
  return deck;
}

// Frame behind a grouped run: a tinted bar whose ends stay crisp when it is stretched.
Picture GroupFrame(std::string_view name, Rgba colour) {
  constexpr int kWidth = 96, kHeight = 100, kRadius = 22;
  Canvas frame(kWidth, kHeight);
  const Shape bar = RoundedRect(2, 2, kWidth - 4, kHeight - 4, kRadius);
  frame.Fill(Offset(bar, 1), colour.Darker(0.45f).WithAlpha(0.5f), 3);
  frame.Fill(bar, VerticalGradient(colour.Lighter(0.25f).WithAlpha(0.9f), 0,
                                   colour.Darker(0.15f).WithAlpha(0.9f), kHeight));
  frame.Fill(Outline(Offset(bar, -3), 3), colour.Lighter(0.65f));
  // The curve ends 2 + 22 = 24 pixels in, so borders of 26 keep it out of the stretched middle.
  return MakePicture(std::string(name), frame, SliceBorders{kRadius + 4, kRadius + 4, kRadius + 4, kRadius + 4});
}

}  // namespace

void AddTablePictures(std::vector<Picture>& out, Fonts& fonts) {
  const Canvas back = CardBack(fonts);
  out.push_back(MakePicture(std::string(kCardBackPicture), back));
  out.push_back(MakePicture(std::string(kDeckPicture), Deck(back)));
  const Rgba frameColours[] = {Rgba::Hex(0x2fae5a), Rgba::Hex(0xe2a72c), Rgba::Hex(0x3a86d8)};
  // Names and colours pair by index, so a new frame name needs a colour too.
  for (std::size_t i = 0; i < kGroupFramePictures.size(); ++i) {
    out.push_back(GroupFrame(kGroupFramePictures[i], frameColours[i]));
  }
}

}  // namespace engine::art
