#pragma once

#include <string_view>

#include "engine/core/node.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta::demo {

// The showcase of the engine and the game's look: a table page (felt, seats with timer rings, deck,
// a hand with a card that keeps flipping), a widgets page (toggles, slider, input, long recycled
// list, emoji strip, buttons, particles) and a pictures page (every generated picture). `page`
// ("table", "widgets" or "pictures") is the one shown first.
void BuildDemoScene(engine::Node& root, engine::gfx::Graphics& graphics, std::string_view page);

}  // namespace corvanta::demo
