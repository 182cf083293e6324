#pragma once

#include <vector>

#include "client/look/art/names.hpp"
#include "engine/art/paint/text.hpp"
#include "engine/art/picture.hpp"

namespace corvanta::art {

// Draws every picture of the game, always in the same order with the same pixels.
// Throws engine::art::ArtError when a font cannot be opened.
std::vector<engine::art::Picture> GenerateArt(const engine::art::FontPaths& fonts = {});

}  // namespace corvanta::art
