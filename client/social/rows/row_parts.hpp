#pragma once

#include <cstddef>
#include <string>

#include "client/look/ui/blocks.hpp"
#include "client/services/images/img_loader.hpp"

// Pieces the social lists' rows are made of: one-line texts, a player's picture, the online
// dot and small captioned buttons.
namespace corvanta::social_row {

// A text line that does not wrap, placed at `at`.
engine::gfx::Text& Line(engine::Node& parent, std::string text, engine::Vec2 size, engine::Vec3 at,
                        int fontSize, engine::gfx::Color color,
                        engine::gfx::HAlign align = engine::gfx::HAlign::Left, bool bold = false);

// A player's picture with its loading spinner; presses go to what lies under it.
IMGLoader& Face(engine::Node& parent, const engine::gfx::Pictures& pictures,
                const PictureServices& services, float size, engine::Vec3 at);

// The small round mark beside a picture, green unless told otherwise.
engine::Node& Dot(engine::Node& parent, const engine::gfx::Pictures& pictures, engine::Vec3 at,
                  engine::gfx::Color color = engine::gfx::Color::Rgb(0x4cd964));

// A row's button: `name` for finding it, a short caption.
engine::gfx::Button& SmallButton(engine::Node& parent, const engine::gfx::Pictures& pictures,
                                 const std::string& name, std::string caption, engine::Vec2 size,
                                 engine::Vec3 at, ui::ButtonStyle style = ui::ButtonStyle::Green);

// Lines do not wrap, so a long name is cut to `maxChars` characters with an ellipsis.
std::string FitName(const std::string& name, std::size_t maxChars);

}  // namespace corvanta::social_row
