/*
 * An 8-bit RGBA colour with the arithmetic for tinting and fading; results are rounded back to
 * whole bytes, and most of it can run at compile time.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::gfx {

// The default is opaque white, which leaves the other colour unchanged in a product.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // Scales the present alpha rather than replacing it: a = 128 with 0.5 gives 64.
    constexpr Color WithAlpha(float alpha) const {
        return {r, g, b, static_cast<std::uint8_t>(a * Clamp01(alpha) + 0.5f)};
    }
    // Component-wise product, as a tint multiplies a picture.
    constexpr Color operator*(Color o) const {
        return {Mul(r, o.r), Mul(g, o.g), Mul(b, o.b), Mul(a, o.a)};
    }
    constexpr bool operator==(const Color&) const = default;

    // The casts keep the low byte of each shift, so bits above the lowest 24 are ignored.
    static constexpr Color Rgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    static Color Lerp(Color x, Color y, float t);

  private:
    static constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    // Adding 127 rounds to nearest. 255 * x gives exactly x, while 128 * 128 gives 16511 / 255 =
    // 64.
    static constexpr std::uint8_t Mul(std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((x * y + 127) / 255);
    }
};

// "#rrggbb", "#rrggbbaa" or one of the common colour names ("red", "black", ...).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine::gfx
