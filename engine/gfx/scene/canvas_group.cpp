#include "engine/gfx/scene/canvas_group.hpp"

#include "engine/core/node.hpp"

namespace engine::gfx {

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        const auto* group = n->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable()) return false;
    }
    return true;
}

}  // namespace engine::gfx
