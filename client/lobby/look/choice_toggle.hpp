#pragma once

#include <string>

#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/text.hpp"
#include "engine/gfx/widgets/toggle.hpp"

namespace corvanta::lobby_look {

struct ChoiceToggle {
    engine::gfx::Toggle& toggle;
    engine::gfx::Text& label;
};

// A pill that lights up gold while it is the chosen one of its group.
ChoiceToggle MakeChoiceToggle(engine::Node& parent, const engine::gfx::Pictures& pictures,
                              std::string name, std::string caption, engine::Vec2 size,
                              engine::gfx::ToggleGroup& group);

}  // namespace corvanta::lobby_look
