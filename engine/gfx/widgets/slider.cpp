/*
 * Turns pointer positions and direct calls into a value within a range and mirrors it onto the
 * fill and handle nodes. Each change goes through SetValue, which cleans the value, updates the
 * visuals and then tells the listeners, so they see the slider already in its new state. The
 * visuals depend on the normalized value, and so on the range as well as the value.
 */
#include "engine/gfx/widgets/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/widgets/image.hpp"

namespace engine::gfx {

float Slider::Clean(float value) const {
    // The bounds are ordered first because min_ may exceed max_, giving a slider that runs
    // backwards, and std::clamp needs low before high.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value, bool notify) {
    const float cleaned = Clean(value);
    // Stopping here when nothing changed also ends the loop when a listener writes the same value
    // back.
    if (cleaned == value_) return;
    value_ = cleaned;
    ShowValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
    min_ = min, max_ = max;
    SetValue(value_);
    // SetValue returns early if the value still fits, yet its fraction may have moved: 5 is half
    // of 0..10 but a quarter of 0..20.
    ShowValue();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range counts as 0 instead of dividing by zero. A reversed range works too: 7.5 in
    // 10..0 gives -2.5 / -10 = 0.25.
    return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const Rect rect = node().localRect();
    if (rect.w <= 0) return;
    const Vec3 local = node().InverseTransformPoint(event.worldPosition);
    // In the node's own space, a rect from -100 with width 200 and a press at 50 give 0.75, or 7.5
    // in 0..10. Drags past either end stay at that end.
    const float t = std::clamp((local.x - rect.x) / rect.w, 0.f, 1.f);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (Node* fill = fill_.get()) {
        if (auto* image = fill->GetComponent<Image>();
            image && image->type() == ImageType::Filled) {
            image->SetFillAmount(t);
        } else {
            // Other fills are resized to a share of the slider's width, keeping their height.
            fill->SetSize({node().size().x * t, fill->size().y});
        }
    }
    if (Node* handle = handle_.get()) {
        const Rect rect = node().localRect();
        Vec3 p = handle->localPosition();
        p.x = rect.x + rect.w * t;
        handle->SetLocalPosition(p);
    }
}

}  // namespace engine::gfx
