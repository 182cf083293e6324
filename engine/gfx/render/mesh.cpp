/*
 * Builds triangles for rectangles, level bars, pies and bordered panels by appending vertices and
 * indices to the caller's mesh. Shapes are laid out in local space or as fractions of a rectangle,
 * and AddVertex turns each point into a canvas position with its matching texture coordinate.
 * Nothing here clears the mesh, so several shapes can be gathered in one, their indices counted
 * from the vertices already there. Bars and panels are made of AppendRect calls, while the pie
 * builds its own fan of triangles.
 */
#include "engine/gfx/render/mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::gfx {

namespace {

constexpr float kPi = 3.14159265358979f;

// A point given in unit coordinates of `local` (0..1 both ways).
struct UnitPoint {
    float x, y;
};

// One fraction places the point in both the rectangle and the texture part, so the picture cannot
// slide against its shape: {0.5, 0.5} is the middle of both. Returns the vertex's index in the
// whole mesh.
int AddVertex(Mesh& mesh, const Affine& toCanvas, const Box& local, const UvBox& uv, UnitPoint p,
              Color tint) {
    const Point canvas = toCanvas.Apply({local.x + p.x * local.w, local.y + p.y * local.h});
    const float u = uv.u0 + (uv.u1 - uv.u0) * p.x;
    const float v = uv.v0 + (uv.v1 - uv.v0) * p.y;
    mesh.vertices.push_back(
        SDL_Vertex{{canvas.x, canvas.y}, {tint.r, tint.g, tint.b, tint.a}, {u, v}});
    return static_cast<int>(mesh.vertices.size()) - 1;
}

// Expects four corners added in a row around the outline, and splits them along the diagonal from
// the first to the third. With first = 8 the indices are 8, 9, 10 and 8, 10, 11.
void AddQuadIndices(Mesh& mesh, int first) {
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + i);
}

// Where the ray from the centre at `angle` (radians from 12 o'clock, clockwise) leaves the unit
// square.
UnitPoint EdgePoint(float angle) {
    const float dx = std::sin(angle), dy = -std::cos(angle);
    // Stretches the direction until its longer side is 0.5, the distance from centre to edge. At
    // 45 degrees both sides are about 0.707, so the point lands on the top-right corner (1, 0).
    // The longer side of a unit direction is never near zero, so the division holds.
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

void AppendRect(Mesh& mesh, const Affine& toCanvas, const Box& local, const UvBox& uv, Color tint) {
    if (local.Empty()) return;
    const int first = AddVertex(mesh, toCanvas, local, uv, {0, 0}, tint);
    AddVertex(mesh, toCanvas, local, uv, {1, 0}, tint);
    AddVertex(mesh, toCanvas, local, uv, {1, 1}, tint);
    AddVertex(mesh, toCanvas, local, uv, {0, 1}, tint);
    AddQuadIndices(mesh, first);
}

void AppendHorizontalFill(Mesh& mesh, const Affine& toCanvas, const Box& local, const UvBox& uv,
                          float amount, Color tint) {
    const float t = std::clamp(amount, 0.f, 1.f);
    if (t <= 0) return;
    const Box part{local.x, local.y, local.w * t, local.h};
    // The texture is cut by the same share as the width: at 0.25, a part running from u 0.2 to 0.6
    // ends at 0.3.
    const UvBox partUv{uv.u0, uv.v0, uv.u0 + (uv.u1 - uv.u0) * t, uv.v1};
    AppendRect(mesh, toCanvas, part, partUv, tint);
}

float RadialFillSteps(const Affine& toCanvas, const Box& local) {
    // A pixel where the edge reaches farthest, and never more than a degree: a timer ring
    // creeping a fraction of a pixel a frame draws what is on screen already.
    const Point centre = toCanvas.Apply({local.x + local.w / 2, local.y + local.h / 2});
    float reach = 0;
    // Corners are measured after the transform, so a ring drawn larger gets more steps.
    for (const UnitPoint corner : {UnitPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        const Point p =
            toCanvas.Apply({local.x + corner.x * local.w, local.y + corner.y * local.h});
        reach = std::max(reach, std::hypot(p.x - centre.x, p.y - centre.y));
    }
    // A reach of 100 pixels gives a circumference of 628.3 and so 629 steps; a reach of 50 gives
    // 315, which is raised to 360.
    return std::max(360.f, std::ceil(2 * kPi * reach));
}

void AppendRadialFill(Mesh& mesh, const Affine& toCanvas, const Box& local, const UvBox& uv,
                      float amount, Color tint) {
    if (local.Empty()) return;
    const float steps = RadialFillSteps(toCanvas, local);
    // With 360 steps, 0.5012 becomes step 180 and draws exactly half. An amount under half a step
    // rounds to zero and adds nothing.
    const float t = std::round(std::clamp(amount, 0.f, 1.f) * steps) / steps;
    if (t <= 0) return;
    const float end = t * 2 * kPi;
    const int middle = AddVertex(mesh, toCanvas, local, uv, {0.5f, 0.5f}, tint);
    int previous = AddVertex(mesh, toCanvas, local, uv, EdgePoint(0), tint);
    // The square's corners sit at 45, 135, 225 and 315 degrees; each one passed bends the fan.
    for (float corner = kPi / 4; corner < end; corner += kPi / 2) {
        const int next = AddVertex(mesh, toCanvas, local, uv, EdgePoint(corner), tint);
        mesh.indices.insert(mesh.indices.end(), {middle, previous, next});
        previous = next;
    }
    const int last = AddVertex(mesh, toCanvas, local, uv, EdgePoint(end), tint);
    mesh.indices.insert(mesh.indices.end(), {middle, previous, last});
}

void AppendNineSlice(Mesh& mesh, const Affine& toCanvas, const Box& local, int texW, int texH,
                     const Borders& borders, float borderScale, Color tint) {
    if (local.Empty() || texW <= 0 || texH <= 0) return;
    // Borders shrink together when the rect is smaller than the two of them.
    const float left = borders.left * borderScale, right = borders.right * borderScale;
    const float top = borders.top * borderScale, bottom = borders.bottom * borderScale;
    // Each axis shrinks on its own: borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20
    // each, leaving the middle column no width.
    const float fitX = (left + right) > local.w ? local.w / (left + right) : 1.f;
    const float fitY = (top + bottom) > local.h ? local.h / (top + bottom) : 1.f;
    const std::array<float, 4> xs{local.x, local.x + left * fitX, local.Right() - right * fitX,
                                  local.Right()};
    const std::array<float, 4> ys{local.y, local.y + top * fitY, local.Bottom() - bottom * fitY,
                                  local.Bottom()};
    // Texture cuts stay at the full border texels even when the drawn borders shrink, so corners
    // are squeezed and not cropped.
    const std::array<float, 4> us{0, static_cast<float>(borders.left) / texW,
                                  1 - static_cast<float>(borders.right) / texW, 1};
    const std::array<float, 4> vs{0, static_cast<float>(borders.top) / texH,
                                  1 - static_cast<float>(borders.bottom) / texH, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Box cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Cells with no size, from a zero border or a middle squeezed out, are dropped by
            // AppendRect.
            AppendRect(mesh, toCanvas, cell, {us[col], vs[row], us[col + 1], vs[row + 1]}, tint);
        }
    }
}

}  // namespace engine::gfx
