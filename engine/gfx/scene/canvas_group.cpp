/*
 * Decides whether a node may be interacted with from the groups on it and its ancestors, where one
 * blocking group is enough, and tells listeners below a group when its flag changes.
 */
#include "engine/gfx/scene/canvas_group.hpp"

#include "engine/core/node.hpp"

namespace engine::gfx {

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        const auto* group = n->GetComponent<CanvasGroup>();
        // A disabled or destroyed group is passed over and the walk goes on upwards.
        if (group && group->enabled() && !group->destroyed() && !group->interactable()) {
            return false;
        }
    }
    return true;
}

void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // The flag is already stored, so listeners that ask again see the new state.
    if (isActiveAndEnabled()) TellListeners();
}

void CanvasGroup::TellListeners() const {
    // Rare (a pop-up opening or closing), so the subtree is searched each time.
    for (CanvasGroupListener* listener : node().GetComponentsInChildren<CanvasGroupListener>()) {
        listener->OnCanvasGroupChanged();
    }
}

}  // namespace engine::gfx
