/*
 * Resizes an SDL surface on the CPU with bilinear filtering. Each target pixel is mapped to a
 * point in the source, the four pixels around that point are blended channel by channel, and the
 * result is packed in the source's format. Points beyond the border take the colour of the nearest
 * edge pixel.
 */
#include "client/session/views/scale_texture.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvanta {
namespace {

// Clamps the coordinates because the caller asks for neighbours at -1 and at the full width or
// height. Rows are stepped by pitch, as they may carry padding.
std::array<float, 4> ReadPixel(const SDL_Surface& s, int x, int y) {
    x = std::clamp(x, 0, s.w - 1);
    y = std::clamp(y, 0, s.h - 1);
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    Uint32 value = 0;
    const int bytes = s.format->BytesPerPixel;
    // Copies only as many bytes as a pixel has; reading four could run past the end of the last
    // row.
    std::copy_n(row + x * bytes, bytes, reinterpret_cast<Uint8*>(&value));
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s.format, &r, &g, &b, &a);
    return {float(r), float(g), float(b), float(a)};
}

}  // namespace

engine::gfx::SurfacePtr ScaleTexture(const SDL_Surface& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0) return nullptr;
    engine::gfx::SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(
        0, width, height, source.format->BitsPerPixel, source.format->format));
    if (!out) return nullptr;
    auto& src = const_cast<SDL_Surface&>(source);
    SDL_LockSurface(&src);
    SDL_LockSurface(out.get());
    const int bytes = out->format->BytesPerPixel;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The sample point in source pixels, pixel centres at half-integers.
            const float u = static_cast<float>(x) / width * source.w - 0.5f;
            // Shrinking 4 rows to 2, y = 1 gives 1 / 2 * 4 - 0.5 = 1.5, an equal mix of rows 1 and
            // 2.
            const float v = static_cast<float>(y) / height * source.h - 0.5f;
            // Rounds down rather than toward zero: for u = -0.5 this gives -1 and a weight of 0.5,
            // where a plain cast would give 0 and a negative weight.
            const int x0 = static_cast<int>(std::floor(u));
            const int y0 = static_cast<int>(std::floor(v));
            const float fx = u - x0;
            const float fy = v - y0;
            const auto p00 = ReadPixel(source, x0, y0), p10 = ReadPixel(source, x0 + 1, y0);
            const auto p01 = ReadPixel(source, x0, y0 + 1), p11 = ReadPixel(source, x0 + 1, y0 + 1);
            std::array<Uint8, 4> c{};
            for (int i = 0; i < 4; ++i) {
                const float top = p00[i] + (p10[i] - p00[i]) * fx;
                const float bottom = p01[i] + (p11[i] - p01[i]) * fx;
                c[i] = static_cast<Uint8>(
                    std::lround(std::clamp(top + (bottom - top) * fy, 0.f, 255.f)));
            }
            const Uint32 value = SDL_MapRGBA(out->format, c[0], c[1], c[2], c[3]);
            auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
            std::copy_n(reinterpret_cast<const Uint8*>(&value), bytes, row + x * bytes);
        }
    }
    SDL_UnlockSurface(out.get());
    SDL_UnlockSurface(&src);
    return out;
}

}  // namespace corvanta
