#pragma once

#include "engine/core/node.hpp"
#include "engine/core/transform_math.hpp"
#include "engine/core/vec.hpp"
#include "engine/gfx/render/geometry.hpp"

namespace engine::gfx {

// Three spaces meet here: the root's world space (origin at the canvas centre, y up), canvas
// pixels as SDL draws them (origin top-left, y down) and screen positions as pointer events
// report them (origin lower-left, y up). All three are in design-canvas units.

// The node's own space, y flipped so its rect reads top-down, onto canvas pixels; z is dropped
// (an orthographic view), so a turn about y or x foreshortens.
Affine DrawMap(const Affine3& localToWorld);

// The node's rect in the flipped space DrawMap expects.
inline Box DrawBox(const Rect& r) {
    return {r.x, -(r.y + r.h), r.w, r.h};
}

Point WorldToCanvasPixel(Vec3 world);
Vec3 CanvasPixelToWorld(Point pixel);
Vec2 CanvasPixelToScreen(Point pixel);

}  // namespace engine::gfx
