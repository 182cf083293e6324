#pragma once

#include "engine/gfx/render/sdl_handles.hpp"

namespace corvanta {

// A new picture of the given size in the source's pixel format; pixel (x, y) is the bilinear
// sample of the source at (x / width, y / height). Null for an empty source or size.
engine::gfx::SurfacePtr ScaleTexture(const SDL_Surface& source, int width, int height);

}  // namespace corvanta
