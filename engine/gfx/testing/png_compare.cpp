/*
 * Loads PNGs and counts differing pixels. Both sides are converted to ARGB8888 first, so surfaces
 * of different formats can be compared four bytes a pixel.
 */
#include "engine/gfx/testing/png_compare.hpp"

#include <SDL_image.h>

#include <cstdlib>

namespace engine::gfx {

SurfacePtr LoadPng(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

long DifferentPixels(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    // A missing surface, or a failed conversion below, also gives -1, so neither can pass for zero
    // differences.
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    SurfacePtr ca(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr cb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!ca || !cb) return -1;
    long differing = 0;
    for (int y = 0; y < ca->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        const auto* rb = reinterpret_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w * 4; x += 4) {
            for (int c = 0; c < 4; ++c) {
                if (std::abs(ra[x + c] - rb[x + c]) > tolerance) {
                    ++differing;
                    // One channel past the tolerance is enough; going on could count the pixel
                    // again.
                    break;
                }
            }
        }
    }
    return differing;
}

}  // namespace engine::gfx
