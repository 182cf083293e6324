#pragma once

#include <string_view>

#include "engine/gfx/render/color.hpp"
#include "engine/gfx/render/sdl_handles.hpp"
#include "engine/gfx/text/fonts.hpp"

namespace engine::gfx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 24;  // pixel height of the font, in canvas units
    Color color;
    bool bold = false;
    bool italic = false;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Middle;
    bool wrap = true;  // break lines at spaces to fit the width
    bool rich = true;  // read <color>, <b>, <i> mark-up
    float lineSpacing = 1.f;
    bool operator==(const TextStyle&) const = default;
};

// Lays the text out (explicit newlines, word wrapping to maxWidth, per-line alignment) and draws
// it onto a transparent surface as wide as its widest line. Null for empty text or no font.
SurfacePtr RenderTextBlock(Fonts& fonts, std::string_view text, const TextStyle& style,
                           float maxWidth);

}  // namespace engine::gfx
