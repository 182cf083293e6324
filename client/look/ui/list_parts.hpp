#pragma once

#include <string>

#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"

// The parts the list screens (friends, invitations, the leaderboard, private chat) are built
// of besides their rows.
namespace corvanta::ui {

// A list's viewport at `at`: faintly tinted, clipped and scrolled, over a "Content" node that
// hangs from its top edge and that the rows go into.
struct ScrollListParts {
    engine::Node& viewport;
    engine::gfx::ScrollRect& scroll;
    engine::Node& content;
};
ScrollListParts ScrollList(engine::Node& parent, std::string name, engine::Vec2 size,
                           engine::Vec3 at);

// A one-line text field at `at` on the input picture (white where it is missing) with a grey
// hint; its text runs `inset` short of the box's width and 4 short of its height.
engine::gfx::InputField& TextField(engine::Node& parent, const engine::gfx::Pictures& pictures,
                                   std::string name, std::string hint, engine::Vec2 size,
                                   engine::Vec3 at, int fontSize, float inset);

}  // namespace corvanta::ui
