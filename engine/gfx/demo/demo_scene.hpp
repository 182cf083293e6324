#pragma once

#include <string_view>

#include "engine/core/node.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace engine::gfx::demo {

// The engine's showcase: a table page (felt, seats with timer rings, deck, a hand with a card
// that keeps flipping), a widgets page (toggles, slider, input, long recycled list, emoji strip,
// buttons, particles) and a pictures page (every generated picture). `page` ("table",
// "widgets" or "pictures") is the one shown first.
void BuildDemoScene(Node& root, Graphics& graphics, std::string_view page);

}  // namespace engine::gfx::demo
