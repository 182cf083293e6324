/*
 * Keeps a switch's state, its checkmark and its group in step. SetIsOn is the one place where the
 * state changes: it updates the checkmark, has the group turn the others off, then tells its own
 * listeners. Toggles and groups refer to each other through handles, and a toggle unregisters when
 * it is destroyed or changes group.
 */
#include "engine/gfx/widgets/toggle.hpp"

#include <algorithm>

namespace engine::gfx {

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.get()) group->Unregister(*this);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheck();
    if (on) {
        // isOn_ is already set, so listeners of the toggles being turned off can find the new
        // choice. They are told even when `notify` is false for this one.
        if (ToggleGroup* group = group_.get()) group->TurnedOn(*this);
    }
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::SetCheckmark(Node* checkmark) {
    checkmark_ = Handle<Node>(checkmark);
    ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving the old group first also prevents a double entry when the same group is set again.
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = Handle<ToggleGroup>(group);
    if (group) {
        group->Register(*this);
        // A toggle that joins while on becomes the group's choice and turns the others off.
        if (isOn_) group->TurnedOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    ToggleGroup* group = group_.get();
    // Only clicks are held to this; SetIsOn(false) from code can still leave the group with none
    // on.
    if (isOn_ && group && !group->allowSwitchOff()) return;  // a group keeps one choice
    SetIsOn(!isOn_);
}

void Toggle::ShowCheck() {
    if (Node* check = checkmark_.get()) check->SetActive(isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Handle<Toggle>& t : toggles_) {
        if (t && t->isOn()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    toggles_.push_back(Handle<Toggle>(toggle));
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Works on a copy, since a listener run by SetIsOn may add or remove toggles and so change
    // toggles_ during the loop.
    const auto others = toggles_;
    for (const Handle<Toggle>& t : others) {
        if (t && t.get() != &toggle) t->SetIsOn(false);
    }
}

}  // namespace engine::gfx
