/*
 * Checks ScaleTexture on a two-pixel picture whose blends can be worked out by hand, writing
 * pixels with Put and reading the result back with At.
 */
#include "client/session/views/scale_texture.hpp"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

engine::gfx::SurfacePtr Surface(int w, int h) {
    return engine::gfx::SurfacePtr(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

void Put(SDL_Surface& s, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels, not
    // by width.
    static_cast<Uint32*>(s.pixels)[y * (s.pitch / 4) + x] = SDL_MapRGBA(s.format, r, g, b, 255);
}

std::array<Uint8, 3> At(const SDL_Surface& s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x], s.format, &r, &g, &b,
                &a);
    return {r, g, b};
}

TEST(ScaleTextureTest, KeepsFormatSizeAndBlends) {
    auto source = Surface(2, 1);
    Put(*source, 0, 0, 0, 0, 0);
    Put(*source, 1, 0, 200, 100, 50);
    auto scaled = ScaleTexture(*source, 4, 2);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->w, 4);
    EXPECT_EQ(scaled->h, 2);
    EXPECT_EQ(scaled->format->format, source->format->format);
    EXPECT_EQ(At(*scaled, 0, 0), (std::array<Uint8, 3>{0, 0, 0}));      // clamped at the edge
    // The expected values fit a source position of x * 2 / 4 - 0.5: x = 2 gives 0.5, and x = 3
    // gives 1.0, the second pixel itself.
    EXPECT_EQ(At(*scaled, 2, 1), (std::array<Uint8, 3>{100, 50, 25}));  // half way between
    EXPECT_EQ(At(*scaled, 3, 0), (std::array<Uint8, 3>{200, 100, 50}));
    EXPECT_FALSE(ScaleTexture(*source, 0, 5));
}

}  // namespace
}  // namespace corvanta
