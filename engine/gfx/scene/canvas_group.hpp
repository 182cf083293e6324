#pragma once

#include "engine/core/component.hpp"
#include "engine/core/fadable.hpp"

namespace engine {
class Node;
}

namespace engine::gfx {

// A component told when a canvas group on its node or above it changes whether it takes input
// (made interactable or not, enabled, disabled, added or removed).
class CanvasGroupListener {
  public:
    virtual void OnCanvasGroupChanged() = 0;

  protected:
    ~CanvasGroupListener() = default;
};

// Alpha for a whole subtree (multiplied down the tree), and whether it takes input: with
// interactable off its widgets ignore presses; with blocksRaycasts off rays pass through it
// to whatever lies beneath.
class CanvasGroup final : public Component, public Fadable {
  public:
    float alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override {
        const float clamped = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
        if (clamped == alpha_) return;
        alpha_ = clamped;
        SceneChanged();
    }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // False when any enabled group on the node or above it is not interactable.
    static bool AllowsInteraction(const Node& node);

  protected:
    void OnEnable() override { TellListeners(); }
    void OnDisable() override { TellListeners(); }
    void OnDestroy() override { TellListeners(); }

  private:
    void TellListeners() const;

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// Clips the node's children to its rect (a scroll view's viewport). Nested masks intersect.
class RectMask final : public Component {};

}  // namespace engine::gfx
