#pragma once

#include "engine/core/node.hpp"
#include "engine/gfx/render/geometry.hpp"

namespace engine::gfx {

// The topmost node under the canvas pixel whose graphic takes rays: active, not collapsed,
// inside every RectMask above it, under no canvas group that lets rays through, and not in the
// `excluded` subtree (what is being dragged). Null if none.
Node* Raycast(const Node& root, Point canvasPixel, const Node* excluded = nullptr);

// Whether the canvas pixel falls inside the node's rect as drawn.
bool ContainsPixel(const Node& node, Point canvasPixel);

}  // namespace engine::gfx
