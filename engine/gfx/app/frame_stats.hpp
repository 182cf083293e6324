#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine::gfx {

// How a frame differs from the one sampled before it, and how much there is on it.
struct FrameStats {
    std::int64_t changed = 0;         // pixels that differ from the earlier frame
    SDL_Rect changedBox{0, 0, 0, 0};  // the smallest rectangle holding them
    double spread = 0;                // standard deviation of the luminance, 0 to 255
};

// Compares two frames of the same size and format (32 bits a pixel); with no earlier frame
// every pixel counts as changed. The spread is near 0 for a blank (near-uniform) frame.
FrameStats MeasureFrame(const SDL_Surface& frame, const SDL_Surface* earlier);

}  // namespace engine::gfx
