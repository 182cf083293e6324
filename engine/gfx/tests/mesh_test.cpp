/*
 * Checks the geometry that the mesh builders append for radial, horizontal and nine-slice fills,
 * without drawing anything. The area tests build one mesh and pass it to a helper that sums its
 * triangles, so they don't depend on how a shape is cut up. Other checks read vertices by index
 * and therefore rely on the order in which a builder emits them. Y grows downwards, so the top
 * half has the smaller y values.
 */
#include "engine/gfx/render/mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::gfx {
namespace {

// Sum of triangle areas and the area-weighted centroid, in the unit box the fill covers.
struct Coverage {
    float area = 0, cx = 0, cy = 0;
};

Coverage Measure(const Mesh& mesh) {
    Coverage c;
    // Writing the bound as i + 2 keeps an empty index list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const SDL_FPoint a = mesh.vertices[mesh.indices[i]].position,
                         b = mesh.vertices[mesh.indices[i + 1]].position,
                         d = mesh.vertices[mesh.indices[i + 2]].position;
        // The absolute value makes winding irrelevant, but overlapping triangles count twice, so
        // an overlap shows up as too much area.
        const float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        c.cx += area * (a.x + b.x + d.x) / 3;
        c.cy += area * (a.y + b.y + d.y) / 3;
    }
    // An empty mesh keeps its centroid at (0, 0) instead of dividing by zero.
    if (c.area > 0) c.cx /= c.area, c.cy /= c.area;
    return c;
}

struct RadialCase {
    float amount;
    float area;
    // Set for amounts up to a quarter, where no vertex may leave the top-right quadrant.
    bool topRightOnly;
};

class RadialFill : public testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, CoversTheFractionClockwiseFromTwelve) {
    const RadialCase& c = GetParam();
    Mesh mesh;
    AppendRadialFill(mesh, Affine{}, Box{0, 0, 1, 1}, UvBox{}, c.amount, Color{});
    const Coverage got = Measure(mesh);
    EXPECT_NEAR(got.area, c.area, 1e-4);
    if (c.topRightOnly) {
        for (const SDL_Vertex& v : mesh.vertices) {
            EXPECT_GE(v.position.x, 0.5f - 1e-5f);
            EXPECT_LE(v.position.y, 0.5f + 1e-5f);
        }
    }
    // Texture coordinates follow positions across the box.
    for (const SDL_Vertex& v : mesh.vertices) {
        // Holds because the box is the unit square and the default UvBox spans the whole texture.
        EXPECT_NEAR(v.tex_coord.x, v.position.x, 1e-5);
        EXPECT_NEAR(v.tex_coord.y, v.position.y, 1e-5);
    }
}

// Amounts outside 0 to 1 are clamped: -0.5 covers nothing and 3 covers the box once.
INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         testing::Values(RadialCase{0.f, 0.f, true}, RadialCase{-0.5f, 0.f, true},
                                         RadialCase{0.25f, 0.25f, true},
                                         RadialCase{0.125f, 0.125f, true},
                                         RadialCase{0.625f, 0.625f, false},
                                         RadialCase{1.f, 1.f, false}, RadialCase{3.f, 1.f, false}));

TEST(RadialFill, ThreeQuartersLeavesTheTopLeftQuarterEmpty) {
    Mesh mesh;
    AppendRadialFill(mesh, Affine{}, Box{0, 0, 1, 1}, UvBox{}, 0.75f, Color{});
    const Coverage got = Measure(mesh);
    // The missing quarter is top-left, so the centroid leans right and down.
    EXPECT_GT(got.cx, 0.5f);
    EXPECT_GT(got.cy, 0.5f);
}

TEST(HorizontalFill, CropsTextureInsteadOfSqueezing) {
    Mesh mesh;
    AppendHorizontalFill(mesh, Affine::Translate(10, 0), Box{0, 0, 200, 20}, UvBox{}, 0.25f,
                         Color{});
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // A quarter of 200 is 50, and the translation by 10 puts the right edge at 60.
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, 60.f);
    EXPECT_FLOAT_EQ(mesh.vertices[1].tex_coord.x, 0.25f);
    Mesh none;
    AppendHorizontalFill(none, Affine{}, Box{0, 0, 200, 20}, UvBox{}, 0.f, Color{});
    EXPECT_TRUE(none.Empty());
}

TEST(NineSlice, CornersKeepTheirSizeAndShrinkWhenTooSmall) {
    Mesh mesh;
    AppendNineSlice(mesh, Affine{}, Box{0, 0, 300, 100}, 64, 64, Borders{16, 16, 16, 16}, 1.f,
                    Color{});
    // Nine cells with four vertices each; vertex 2 is the first cell's bottom-right corner, and 16
    // of 64 texels gives 0.25.
    ASSERT_EQ(mesh.vertices.size(), 36u);
    // Top-left cell: 16 x 16 units showing the 16 x 16 corner texels.
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 16.f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 16.f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].tex_coord.x, 0.25f);
    EXPECT_FLOAT_EQ(Measure(mesh).area, 300.f * 100.f);

    Mesh small;
    AppendNineSlice(small, Affine{}, Box{0, 0, 20, 20}, 64, 64, Borders{16, 16, 16, 16}, 1.f,
                    Color{});
    // Two 16-unit borders need 32 units but have 20, so each shrinks to 16 * 20 / 32 = 10.
    EXPECT_FLOAT_EQ(small.vertices[2].position.x, 10.f);
    EXPECT_FLOAT_EQ(Measure(small).area, 400.f);
}

TEST(Mesh, TintRidesInVertexColours) {
    Mesh mesh;
    AppendRect(mesh, Affine{}, Box{0, 0, 4, 4}, UvBox{}, Color{10, 20, 30, 40});
    for (const SDL_Vertex& v : mesh.vertices) {
        // Red stays 10 beside alpha 40, so colour isn't premultiplied.
        EXPECT_EQ(v.color.r, 10);
        EXPECT_EQ(v.color.a, 40);
    }
}

}  // namespace
}  // namespace engine::gfx
