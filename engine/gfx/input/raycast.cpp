/*
 * Finds the frontmost node under a canvas pixel by walking the tree in reverse drawing order. Cast
 * carries the parent's world matrix down, drops whole subtrees that are inactive, excluded, masked
 * or let rays through, and tries the children before the node itself.
 */
#include "engine/gfx/input/raycast.hpp"

#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/scene/canvas_space.hpp"
#include "engine/gfx/scene/graphic.hpp"

namespace engine::gfx {

namespace {

bool Inside(const Affine& toCanvas, const Box& box, Point pixel) {
    Affine inverse;
    // A node scaled to nothing has a map with no inverse, and so can never be hit.
    if (!toCanvas.Invert(inverse)) return false;
    return box.Contains(inverse.Apply(pixel));
}

bool TakesRays(const Node& node) {
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(&node.component(i));
        if (graphic && graphic->enabled() && graphic->raycastTarget()) return true;
    }
    return false;
}

Node* Cast(const Node& node, const Affine3& parentToWorld, Point pixel, const Node* excluded) {
    if (!node.activeSelf() || &node == excluded) return nullptr;
    const auto* group = node.GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->blocksRaycasts()) return nullptr;
    const Affine3 toWorld = parentToWorld * node.LocalMatrix();
    const Affine toCanvas = DrawMap(toWorld);
    const Box box = DrawBox(node.localRect());
    const auto* mask = node.GetComponent<RectMask>();
    // The mask cuts off the children too, which is why it is tested before them.
    if (mask && mask->enabled() && !Bounds(MapBox(toCanvas, box)).Contains(pixel)) return nullptr;

    // Last child first, as later siblings are drawn on top. Children are tried even when the pixel
    // is outside this node's own rect.
    for (std::size_t i = node.childCount(); i-- > 0;) {
        if (Node* hit = Cast(node.child(i), toWorld, pixel, excluded)) return hit;
    }
    if (TakesRays(node) && Inside(toCanvas, box, pixel)) return const_cast<Node*>(&node);
    return nullptr;
}

}  // namespace

Node* Raycast(const Node& root, Point canvasPixel, const Node* excluded) {
    return Cast(root, Affine3{}, canvasPixel, excluded);
}

bool ContainsPixel(const Node& node, Point canvasPixel) {
    return Inside(DrawMap(node.LocalToWorld()), DrawBox(node.localRect()), canvasPixel);
}

}  // namespace engine::gfx
