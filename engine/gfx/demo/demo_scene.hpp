#pragma once

#include <string_view>

#include "engine/core/node.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace engine::gfx::demo {

// The engine's showcase: a table page (felt, seats with timer rings, deck, a fanned hand with
// a card that keeps flipping) and a widgets page (toggles, slider, input, long recycled list,
// emoji strip, buttons, particles). `page` is "table" or "widgets": the one shown first.
void BuildDemoScene(Node& root, Graphics& graphics, std::string_view page);

}  // namespace engine::gfx::demo
