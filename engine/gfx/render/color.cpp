/*
 * Blends colours and parses them from text. ParseColor takes a leading '#' as hex digits and
 * anything else as a name to look up in a fixed table, ignoring case in both.
 */
#include "engine/gfx/render/color.hpp"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine::gfx {

Color Color::Lerp(Color x, Color y, float t) {
    // The difference is a signed int, so blending downwards works, and 0.5 rounds to nearest: 200
    // to 100 at t = 0.25 gives 175.5, stored as 175. The clamped t keeps the result between p and
    // q.
    auto mix = [t](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>(p + (q - p) * Clamp01(t) + 0.5f);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

namespace {

// Names must be in lower case, as ParseColor lowers its input before comparing. Values are
// 0xrrggbb.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamedColors{{
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        // An even length also guarantees that text[i + 1] exists in the loop below.
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour. "#ff800040" gives 255, 128, 0,
        // 64.
        std::array<std::uint8_t, 4> parts{0, 0, 0, 255};
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]);
            const int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, rgb] : kNamedColors) {
        if (name == lower) return Color::Rgb(rgb);
    }
    return std::nullopt;
}

}  // namespace engine::gfx
