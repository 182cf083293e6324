#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace engine::gfx {

class ToggleGroup;

// An on/off switch; its check graphic node shows while on. In a group, turning one on turns
// the others off.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes and `notify` holds.
    void SetIsOn(bool on, bool notify = true);
    void SetCheckmark(Node* checkmark);
    void SetGroup(ToggleGroup* group);
    Listeners<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(const PointerEvent& event) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void ShowCheck();

    bool isOn_ = false;
    Handle<Node> checkmark_;
    Handle<ToggleGroup> group_;
    Listeners<bool> onValueChanged_;
};

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;

  private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::gfx
