#pragma once

#include <string>
#include <string_view>

#include "client/look/ui/blocks.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/text.hpp"

// The lobby's own building blocks, made of the shared ones.
namespace corvanta::lobby_look {

inline constexpr engine::gfx::Color kSlotFace = engine::gfx::Color::Rgb(0x143a6b);
inline constexpr engine::gfx::Color kSlotEdge = engine::gfx::Color::Rgb(0x2a7fa8);
inline constexpr engine::gfx::Color kLockVeil = engine::gfx::Color::Rgb(0x0a1833);
inline constexpr engine::gfx::Color kDimText = engine::gfx::Color::Rgb(0xb9c6d8);
inline constexpr engine::gfx::Color kBarBack = engine::gfx::Color::Rgb(0x0a1630);

void Place(engine::Node& node, float x, float y);

// A plain coloured rectangle.
engine::gfx::Image& Fill(engine::Node& parent, std::string name, engine::gfx::Color color,
                         engine::Vec2 size);

// A round-cornered coloured box (a tinted panel picture).
engine::gfx::Image& Box(engine::Node& parent, const engine::gfx::Pictures& pictures,
                        std::string name, engine::gfx::Color color, engine::Vec2 size);

// A square button with an icon and its caption underneath.
engine::gfx::Button& IconTile(engine::Node& parent, const engine::gfx::Pictures& pictures,
                              std::string name, std::string_view icon, std::string caption);

// A chip picture followed by a gold amount; returns the amount's text.
engine::gfx::Text& ChipAmount(engine::Node& parent, const engine::gfx::Pictures& pictures,
                              engine::Vec2 size, int fontSize);

// A bold label without wrapping.
engine::gfx::Text& Heading(engine::Node& parent, std::string text, engine::Vec2 size, int fontSize,
                           engine::gfx::Color color);

}  // namespace corvanta::lobby_look
