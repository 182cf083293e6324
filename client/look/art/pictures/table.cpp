/*
 * Draws the pictures that make up the card table: the card back, the deck, the frames for grouped
 * cards, the felt and the lobby background. AddTablePictures paints the back once and uses that
 * canvas both as a picture of its own and as the layer Deck stacks, so the two match. The
 * patterned surfaces come from Paint functions that compute a colour from a pixel's position, with
 * no image files involved.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/look/art/pictures/pictures.hpp"
#include "client/look/art/pictures/suits.hpp"

namespace corvanta::art {
namespace {

constexpr float kW = kCardPixelWidth;
constexpr float kH = kCardPixelHeight;
// Backgrounds are drawn at half the canvas size and stretched.
constexpr int kBackgroundWidth = 640;
constexpr int kBackgroundHeight = 360;

// A diagonal lattice, anti-aliased from the distance to the nearest line.
Paint Lattice(Rgba ground, Rgba line, float period, float lineWidth) {
    // Captures by value because the returned paint outlives this call's parameters.
    return [=](float x, float y) {
        auto toLine = [&](float t) {
            // Distance from t to the nearest line, zero halfway through each period: with period
            // 14, lines lie at t = 7, 21 and so on. Using floor keeps the pattern regular for
            // negative t, which x - y often gives.
            return std::abs(t / period - std::floor(t / period) - 0.5f) * period;
        };
        // x + y and x - y grow by the square root of 2 per pixel moved across a line, so 0.7071
        // turns the result back into pixels.
        const float d = std::min(toLine(x + y), toLine(x - y)) * 0.7071f;
        return ground.Mix(line, std::clamp(lineWidth / 2 + 0.5f - d, 0.0f, 1.0f));
    };
}

Canvas CardBack(Fonts& fonts) {
    Canvas back(kCardPixelWidth, kCardPixelHeight);
    const Rgba red = Rgba::Hex(0xa3162a);
    back.Fill(RoundedRect(0.5f, 0.5f, kW - 1, kH - 1, 13), Rgba::Hex(0x8a8a84));
    // Inset 2 pixels further than the grey shape, with a radius smaller by the same 2, so the grey
    // border keeps an even width round the corners.
    back.Fill(RoundedRect(2.5f, 2.5f, kW - 5, kH - 5, 11), Rgba::Hex(0xfbfbf6));
    const Shape field = RoundedRect(12, 12, kW - 24, kH - 24, 7);
    back.Fill(field, Lattice(red, red.Lighter(0.35f), 14, 2));
    back.Fill(Outline(Offset(field, -5), 2), Rgba::Hex(0xf3d27a));
    const Vec2 centre{kW / 2, kH / 2};
    back.Fill(Circle(centre, 34),
              RadialGradient(red.Lighter(0.15f), centre, 34, red.Darker(0.25f)));
    back.Fill(Outline(Circle(centre, 34), 3), Rgba::Hex(0xf3d27a));
    TextStyle mark;
    mark.inkHeight = 34;
    DrawText(back, fonts, "C", centre, mark, Solid(Rgba::Hex(0xf3d27a)));
    return back;
}

Canvas Deck(const Canvas& back) {
    constexpr int kLayers = 4, kStep = 3;
    Canvas deck(kCardPixelWidth + kLayers * kStep, kCardPixelHeight + kLayers * kStep);
    // Goes from the furthest offset to zero so that the top card is drawn last, at the upper left.
    // Counting both ends gives five copies, at 12, 9, 6, 3 and 0 pixels, which is why the canvas
    // is 12 pixels larger each way.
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
    // The bar starts 2 pixels in and its corners take 22 more, so borders of 26 hold the whole
    // curve and leave only straight parts to stretch.
    return MakePicture(std::string(name), frame,
                       SliceBorders{kRadius + 4, kRadius + 4, kRadius + 4, kRadius + 4});
}

// Deterministic grain, so every run and every client draws the same felt.
float Grain(int x, int y) {
    // The arithmetic is unsigned because these products are meant to wrap, which is undefined for
    // signed integers.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Deep green felt with a soft vignette.
Canvas Felt() {
    constexpr float w = kBackgroundWidth, h = kBackgroundHeight;
    Canvas felt(kBackgroundWidth, kBackgroundHeight);
    const Rgba centre = Rgba::Hex(0x2f8a4c), edge = Rgba::Hex(0x0b3d20);
    const Paint base = RadialGradient(centre, {w / 2, h * 0.45f}, w * 0.62f, edge);
    felt.Fill(RoundedRect(0, 0, w, h, 0), [&](float x, float y) {
        // Shifts the grain to -0.5..0.5. One of the two adjustments below gets 0 and the other at
        // most 0.03: a grain of 0.9 becomes 0.4 and lightens by 0.024.
        const float grain = Grain(static_cast<int>(x), static_cast<int>(y)) - 0.5f;
        return base(x, y)
            .Lighter(grain > 0 ? grain * 0.06f : 0)
            .Darker(grain < 0 ? -grain * 0.06f : 0);
    });
    return felt;
}

Canvas LobbyBackground() {
    constexpr float w = kBackgroundWidth, h = kBackgroundHeight;
    Canvas lobby(kBackgroundWidth, kBackgroundHeight);
    lobby.Fill(RoundedRect(0, 0, w, h, 0),
               VerticalGradient(Rgba::Hex(0x0f1f45), 0, Rgba::Hex(0x0d6b73), h));
    lobby.Fill(Circle({w * 0.8f, h * 0.15f}, 40), Rgba::Hex(0xffffff, 0.10f), 160);
    lobby.Fill(Circle({w * 0.15f, h * 0.9f}, 30), Rgba::Hex(0x5fe0d0, 0.10f), 140);
    return lobby;
}

}  // namespace

void AddTablePictures(std::vector<Picture>& out, Fonts& fonts) {
    const Canvas back = CardBack(fonts);
    out.push_back(MakePicture(std::string(kCardBackPicture), back));
    out.push_back(MakePicture(std::string(kDeckPicture), Deck(back)));
    // Colours pair with kGroupFramePictures by index and the loop counts the names, so a new frame
    // name needs a colour here.
    const Rgba frameColours[] = {Rgba::Hex(0x2fae5a), Rgba::Hex(0xe2a72c), Rgba::Hex(0x3a86d8)};
    for (std::size_t i = 0; i < kGroupFramePictures.size(); ++i) {
        out.push_back(GroupFrame(kGroupFramePictures[i], frameColours[i]));
    }
    out.push_back(MakePicture(std::string(kTableFeltPicture), Felt()));
    out.push_back(MakePicture(std::string(kLobbyBackgroundPicture), LobbyBackground()));
}

}  // namespace corvanta::art
