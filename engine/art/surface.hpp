#pragma once

#include <SDL.h>

#include <memory>

namespace engine::art {

// Owning handle for an SDL surface, released exactly once.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every generated picture is a 32-bit surface with straight (not premultiplied) alpha, in the
// pixel format the renderer uploads without conversion.
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;

inline SurfacePtr MakePictureSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPictureFormat));
}

}  // namespace engine::art
