#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/scene/graphic.hpp"
#include "engine/gfx/widgets/listeners.hpp"

namespace engine::gfx {

// Something that can be pressed: interactable unless switched off or under a canvas group
// that is not; shows its state by tinting its target graphic (the node's own by default).
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public CanvasGroupListener {
  public:
    static constexpr Color kPressedTint{200, 200, 200, 255};
    static constexpr Color kDisabledTint{200, 200, 200, 128};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    void SetTargetGraphic(Graphic* graphic) {
        target_ = Handle<Graphic>(graphic);
        ShowState();
    }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnCanvasGroupChanged() override { ShowState(); }

  protected:
    // The look follows the state when it may change, not every frame: most buttons on a
    // screen stand still.
    void Awake() override;
    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    void OnTransformParentChanged() override { ShowState(); }
    void ShowState();

  private:
    Handle<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
};

class Button : public Selectable, public PointerClickHandler {
  public:
    Listeners<>& onClick() { return onClick_; }
    void OnPointerClick(const PointerEvent& event) override;

  private:
    Listeners<> onClick_;
};

}  // namespace engine::gfx
