#pragma once

#include <filesystem>

#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {

// A PNG read back as a canvas-format surface; null when it cannot be read.
SurfacePtr LoadPng(const std::filesystem::path& file);

// How many pixels differ by more than `tolerance` in any channel; -1 when the sizes differ.
long DifferentPixels(SDL_Surface* a, SDL_Surface* b, int tolerance = 0);

}  // namespace engine::gfx
