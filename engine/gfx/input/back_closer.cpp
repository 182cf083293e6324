/*
 * Finds the enabled BackCloser that comes last in a depth-first walk, where a parent precedes its
 * children. A hidden node takes its whole subtree out of the search.
 */
#include "engine/gfx/input/back_closer.hpp"

namespace engine::gfx {
namespace {

bool Hidden(const Node& node) {
    const Vec3 scale = node.localScale();
    return !node.activeSelf() || node.destroyRequested() || scale.x == 0 || scale.y == 0;
}

void Visit(const Node& node, BackCloser*& topmost) {
    if (Hidden(node)) return;
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        auto* closer = dynamic_cast<BackCloser*>(&node.component(i));
        // Each later find replaces the earlier one, so the last visited wins.
        if (closer && closer->enabled()) topmost = closer;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) Visit(node.child(i), topmost);
}

}  // namespace

BackCloser* TopmostBackCloser(const Node& root) {
    BackCloser* topmost = nullptr;
    Visit(root, topmost);
    return topmost;
}

}  // namespace engine::gfx
