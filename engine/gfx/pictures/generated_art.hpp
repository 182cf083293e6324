#pragma once

#include <vector>

#include "engine/art/art.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace engine::gfx {

// Moves the generated pictures into the registry, in their order. Card faces and interface
// pieces are drawn at twice their canvas size.
void AddGeneratedArt(Pictures& pictures, std::vector<art::Picture> generated);

}  // namespace engine::gfx
