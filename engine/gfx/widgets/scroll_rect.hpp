#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/widgets/listeners.hpp"

namespace engine::gfx {

// Scrolls a content node (a child of the viewport, unrotated) inside the viewport: drags move
// it, with glide after release; the wheel moves it by steps; it never leaves the viewport's
// edges. Normalized positions: vertical 0 = bottom .. 1 = top, horizontal 0 = left .. 1 = right.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
  public:
    void SetContent(Node* content) { content_ = Handle<Node>(content); }
    Node* content() const { return content_.get(); }
    // The node that clips; this node unless set.
    void SetViewport(Node* viewport) { viewport_ = Handle<Node>(viewport); }
    Node& viewport() const;
    void SetVertical(bool on) { vertical_ = on; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    bool horizontal() const { return horizontal_; }
    void SetWheelStep(float units) { wheelStep_ = units; }
    void SetInertia(bool on) { inertia_ = on; }

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void StopMovement() { velocity_ = {}; }
    Listeners<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

  protected:
    void LateUpdate() override;

  private:
    // How far the content's top (left) edge lies above (left of) the viewport's: 0 .. excess.
    struct Extent {
        float excess = 0;  // content size beyond the viewport, 0 when it fits
        float offset = 0;  // current travel from the start edge
    };
    Extent VerticalExtent() const;
    Extent HorizontalExtent() const;
    void MoveBy(Vec2 delta);
    void Clamp();

    Handle<Node> content_, viewport_;
    bool vertical_ = true, horizontal_ = false, inertia_ = true, dragging_ = false;
    float wheelStep_ = 40;
    Vec2 velocity_;
    Vec2 pendingDrag_;
    Listeners<Vec2> onValueChanged_;
};

}  // namespace engine::gfx
