#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/render/color.hpp"

namespace engine::gfx {

// A stretch of text drawn in one colour and style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Splits mark-up of the small rich-text subset into runs: <color=name|#rrggbb[aa]>...</color>,
// <b>...</b>, <i>...</i>, nested freely. Anything that is not one of these tags (an unknown tag,
// a bad colour, a closing tag with nothing open) is shown as written; an unclosed tag runs to
// the end. Adjacent runs with the same look are merged.
std::vector<TextRun> ParseRichText(std::string_view markup, Color base, bool baseBold = false);

// The visible characters only.
std::string StripRichText(std::string_view markup);

}  // namespace engine::gfx
