#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::gfx {

// The surface as PNG file bytes; empty on failure.
std::vector<std::uint8_t> EncodePng(SDL_Surface* surface);

}  // namespace engine::gfx
