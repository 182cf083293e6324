/*
 * Measures one frame in a single pass: it counts the pixels that differ from an earlier frame,
 * grows a box around them and gathers luminance sums for the spread. Pixels are compared as raw
 * 32-bit values, so a frame of another size or format counts as wholly changed.
 */
#include "engine/gfx/app/frame_stats.hpp"

#include <algorithm>
#include <cmath>

namespace engine::gfx {

namespace {

std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
    // pitch counts bytes and may include padding, so rows are stepped before the cast to pixels.
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<long>(y) * s.pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

double Luma(const SDL_PixelFormat* format, std::uint32_t pixel) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, format, &r, &g, &b);
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

}  // namespace

FrameStats MeasureFrame(const SDL_Surface& frame, const SDL_Surface* earlier) {
    FrameStats stats;
    const bool comparable = earlier && earlier->w == frame.w && earlier->h == frame.h &&
                            earlier->format->format == frame.format->format;
    // Starts inside out, so the first changed pixel sets all four edges.
    int left = frame.w, top = frame.h, right = -1, bottom = -1;
    double sum = 0, squares = 0;
    std::int64_t counted = 0;
    for (int y = 0; y < frame.h; ++y) {
        for (int x = 0; x < frame.w; ++x) {
            const std::uint32_t pixel = PixelAt(frame, x, y);
            if (!comparable || PixelAt(*earlier, x, y) != pixel) {
                ++stats.changed;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            // Every other pixel of every other row is plenty for the spread.
            if ((x | y) & 1) continue;
            const double luma = Luma(frame.format, pixel);
            sum += luma;
            squares += luma * luma;
            ++counted;
        }
    }
    // The edges are inclusive: changes from x 3 to 5 give a width of 3.
    if (stats.changed > 0) stats.changedBox = {left, top, right - left + 1, bottom - top + 1};
    if (counted > 0) {
        const double mean = sum / static_cast<double>(counted);
        // Rounding can push the variance of a uniform frame just below zero, which sqrt would turn
        // into NaN.
        stats.spread =
            std::sqrt(std::max(0.0, squares / static_cast<double>(counted) - mean * mean));
    }
    return stats;
}

}  // namespace engine::gfx
