#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace engine::gfx {

// A horizontal value picker: pressing or dragging along the node's rect sets the value. With
// whole numbers on, values snap to integers. The fill node's Image (or width) and the handle
// node's position follow the value.
class Slider : public Selectable, public DragHandler {
  public:
    float value() const { return value_; }
    void SetValue(float value, bool notify = true);
    void SetRange(float min, float max);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    // 0 at the minimum .. 1 at the maximum.
    float normalizedValue() const;
    void SetFill(Node* fill) { fill_ = Handle<Node>(fill), ShowValue(); }
    void SetHandle(Node* handle) { handle_ = Handle<Node>(handle), ShowValue(); }
    Listeners<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

  private:
    float Clean(float value) const;
    void SetFromPointer(const PointerEvent& event);
    void ShowValue();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Handle<Node> fill_, handle_;
    Listeners<float> onValueChanged_;
};

}  // namespace engine::gfx
