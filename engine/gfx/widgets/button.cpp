/*
 * Keeps a pressable widget's flags and its tint in step. Handlers change a flag and then call
 * ShowState, which works the tint out afresh, and Button runs its listeners on a click.
 */
#include "engine/gfx/widgets/button.hpp"

#include "engine/core/node.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace engine::gfx {

void Selectable::Awake() {
    if (!target_) target_ = Handle<Graphic>(node().GetComponent<Graphic>());
    ShowState();
}

// Switching off also drops a press in progress, so switching on again does not show the widget
// pressed.
void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ShowState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(node());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = IsInteractable();
    ShowState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ShowState();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ShowState();
}

// Disabled is tested first, so it wins over a press that is still held.
void Selectable::ShowState() {
    if (Graphic* graphic = target_.get()) {
        graphic->SetStateTint(!IsInteractable() ? kDisabledTint
                              : pressed_        ? kPressedTint
                                                : Color{});
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    // Checked again here because the button may have been switched off since the press.
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace engine::gfx
