#pragma once

#include <SDL.h>

#include <vector>

#include "engine/gfx/render/color.hpp"
#include "engine/gfx/render/geometry.hpp"

namespace engine::gfx {

// Texture coordinates of a picture's part, 0..1 across the texture.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// 9-slice borders in texels: the corners keep their size, the edges and the middle stretch.
struct Borders {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    constexpr bool operator==(const Borders&) const = default;
};

// Triangles for SDL_RenderGeometry. Boxes are in local drawing space (y down), mapped to canvas
// pixels by the affine; tint and alpha ride in the vertex colours.
struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

void AppendRect(Mesh& mesh, const Affine& toCanvas, const Box& local, const UvBox& uv, Color tint);

// The left `amount` (0..1) of the rect, its texture cropped rather than squeezed (a level bar).
void AppendHorizontalFill(Mesh& mesh, const Affine& toCanvas, const Box& local, const UvBox& uv,
                          float amount, Color tint);

// A pie of `amount` (0..1) of the rect starting at 12 o'clock, clockwise on screen (a timer ring).
// Its edge moves in RadialFillSteps steps a turn: a pixel where it reaches farthest.
float RadialFillSteps(const Affine& toCanvas, const Box& local);
void AppendRadialFill(Mesh& mesh, const Affine& toCanvas, const Box& local, const UvBox& uv,
                      float amount, Color tint);

// A panel stretched to `local` from a texture of texW x texH texels with the given borders;
// borderScale converts texels to local units (pictures are often drawn at 2x).
void AppendNineSlice(Mesh& mesh, const Affine& toCanvas, const Box& local, int texW, int texH,
                     const Borders& borders, float borderScale, Color tint);

}  // namespace engine::gfx
