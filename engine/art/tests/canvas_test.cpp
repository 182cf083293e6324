/*
 * Checks blending, edge coverage and surface export on tiny canvases, using solid colours whose
 * results can be worked out by hand.
 */
#include "engine/art/paint/canvas.hpp"

#include <gtest/gtest.h>

namespace engine::art {
namespace {

const Shape kWholeCanvas = RoundedRect(0, 0, 8, 8, 0);

TEST(Canvas, CompositesSourceOverWithStraightAlphaResults) {
    struct Case {
        const char* what;
        Rgba under;  // alpha 0: nothing drawn first
        Rgba over;
        Rgba expected;
    };
    // For half red on half blue, alpha is 0.5 + 0.5 * 0.5 = 0.75. The premultiplied red 0.5 and
    // blue 0.25 divided by that give 2/3 and 1/3.
    const Case cases[] = {
        // Translucent paint on a transparent picture keeps its colour; it must not turn dark.
        {"half red on nothing", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}},
        {"half red on white", {1, 1, 1, 1}, {1, 0, 0, 0.5f}, {1, 0.5f, 0.5f, 1}},
        {"half red on half blue", {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {2 / 3.0f, 0, 1 / 3.0f, 0.75f}},
        {"opaque hides", {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(8, 8);
        if (c.under.a > 0) {
            canvas.Fill(kWholeCanvas, c.under);
        }
        canvas.Fill(kWholeCanvas, c.over);
        const Rgba got = canvas.Pixel(4, 4);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4);
        EXPECT_NEAR(got.g, c.expected.g, 1e-4);
        EXPECT_NEAR(got.b, c.expected.b, 1e-4);
        EXPECT_NEAR(got.a, c.expected.a, 1e-4);
    }
}

TEST(Canvas, EdgesAreAntiAliasedByCoverage) {
    Canvas canvas(8, 8);
    // A half plane whose edge runs through the centres of column 4: left of it is inside.
    canvas.Fill(HalfPlane({4.5f, 0}, {1, 0}), Rgba{1, 1, 1, 1});
    // Pixels are sampled at their centres: columns 3, 4 and 5 lie at distances -1, 0 and 1, giving
    // full, half and no coverage.
    EXPECT_FLOAT_EQ(canvas.Pixel(2, 3).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.Pixel(3, 3).a, 1.0f);
    EXPECT_NEAR(canvas.Pixel(4, 3).a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(canvas.Pixel(5, 3).a, 0.0f);
}

TEST(Canvas, SurfaceCarriesTheStraightColourInArgb) {
    Canvas canvas(2, 1);
    // Covers just the first pixel; the second one's centre is half a pixel outside, where coverage
    // reaches zero.
    canvas.Fill(RoundedRect(0, 0, 1, 1, 0), Rgba{1, 0.5f, 0, 0.5f});
    const SurfacePtr surface = canvas.ToSurface();
    ASSERT_NE(surface, nullptr);
    const auto* row = static_cast<const Uint32*>(surface->pixels);
    // Half of 255 is 127.5, which rounds up to 0x80 for both alpha and green. Red stays 0xff,
    // showing that the colour was not left multiplied by alpha.
    EXPECT_EQ(row[0], 0x80ff8000u);
    EXPECT_EQ(row[1], 0x00000000u);
}

}  // namespace
}  // namespace engine::art
