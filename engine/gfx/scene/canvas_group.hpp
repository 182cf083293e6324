#pragma once

#include "engine/core/component.hpp"
#include "engine/core/fadable.hpp"

namespace engine {
class Node;
}

namespace engine::gfx {

// Alpha for a whole subtree (multiplied down the tree), and whether it takes input: with
// interactable off its widgets ignore presses; with blocksRaycasts off rays pass through it
// to whatever lies beneath.
class CanvasGroup final : public Component, public Fadable {
  public:
    float alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // False when any enabled group on the node or above it is not interactable.
    static bool AllowsInteraction(const Node& node);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// Clips the node's children to its rect (a scroll view's viewport). Nested masks intersect.
class RectMask final : public Component {};

}  // namespace engine::gfx
