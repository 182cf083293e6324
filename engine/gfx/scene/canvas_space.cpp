/*
 * Converts between centre-origin world positions, canvas pixels and screen positions by shifting
 * the origin and flipping y.
 */
#include "engine/gfx/scene/canvas_space.hpp"

#include "engine/gfx/render/renderer.hpp"

namespace engine::gfx {

namespace {
constexpr float kHalfW = kCanvasWidth / 2.f;
constexpr float kHalfH = kCanvasHeight / 2.f;
}  // namespace

Affine DrawMap(const Affine3& w) {
    const Vec3 ax = w.ApplyLinear({1, 0, 0});
    const Vec3 ay = w.ApplyLinear({0, 1, 0});
    const Vec3 origin = w.Apply({0, 0, 0});
    // The input y and the canvas y are both flipped, so ax.y and ay.x change sign once, while ay.y
    // is flipped twice and keeps its sign.
    return {ax.x, -ax.y, -ay.x, ay.y, origin.x + kHalfW, kHalfH - origin.y};
}

Point WorldToCanvasPixel(Vec3 world) {
    return {world.x + kHalfW, kHalfH - world.y};
}

Vec3 CanvasPixelToWorld(Point pixel) {
    return {pixel.x - kHalfW, kHalfH - pixel.y, 0};
}

Vec2 CanvasPixelToScreen(Point pixel) {
    return {pixel.x, kCanvasHeight - pixel.y};
}

}  // namespace engine::gfx
