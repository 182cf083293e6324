/*
 * Moves a content node under a viewport from drags, wheel steps, glide and normalized setters, all
 * of which pass through MoveBy. MoveBy shifts the enabled axes, clamps the result and tells the
 * listeners if a normalized position changed. The extents are measured afresh from the nodes'
 * rects each time, so no scroll offset is stored that could go stale. Drag events only collect
 * movement, and LateUpdate turns it into the velocity that drives the glide once the drag ends.
 */
#include "engine/gfx/widgets/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.hpp"

namespace engine::gfx {

namespace {

// Edges of a child's rect in its parent's space (no rotation or scale assumed).
Rect RectInParent(const Node& child) {
    const Rect r = child.localRect();
    const Vec3 p = child.localPosition();
    return {p.x + r.x, p.y + r.y, r.w, r.h};
}

constexpr float kDecelerationPerSecond = 0.135f;  // velocity left after one second of glide

}  // namespace

Node& ScrollRect::viewport() const {
    return viewport_ ? *viewport_.get() : node();
}

ScrollRect::Extent ScrollRect::VerticalExtent() const {
    const Node* content = content_.get();
    if (!content) return {};
    const Rect view = viewport().localRect();
    const Rect c = RectInParent(*content);
    const float excess = std::max(0.f, c.h - view.h);
    // Measured top edge to top edge, so it grows as the content moves up: 0 shows the top and
    // excess shows the bottom.
    return {excess, (c.y + c.h) - (view.y + view.h)};
}

ScrollRect::Extent ScrollRect::HorizontalExtent() const {
    const Node* content = content_.get();
    if (!content) return {};
    const Rect view = viewport().localRect();
    const Rect c = RectInParent(*content);
    return {std::max(0.f, c.w - view.w), view.x - c.x};
}

float ScrollRect::verticalNormalizedPosition() const {
    const Extent e = VerticalExtent();
    // Content that fits reports 1, the top, which also avoids dividing by zero. With an excess of
    // 300 and an offset of 75 the result is 1 - 0.25 = 0.75.
    return e.excess <= 0 ? 1.f : 1.f - std::clamp(e.offset / e.excess, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const Extent e = VerticalExtent();
    // The wanted offset minus the current one is the upward move. For 0.25 and an excess of 300
    // the target is 225, so from 75 the content rises by 150.
    MoveBy({0, (1.f - std::clamp(value, 0.f, 1.f)) * e.excess - e.offset});
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Extent e = HorizontalExtent();
    return e.excess <= 0 ? 0.f : std::clamp(e.offset / e.excess, 0.f, 1.f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    const Extent e = HorizontalExtent();
    // Negated because the horizontal offset grows as the content moves left.
    MoveBy({-(std::clamp(value, 0.f, 1.f) * e.excess - e.offset), 0});
}

void ScrollRect::MoveBy(Vec2 delta) {
    Node* content = content_.get();
    if (!content) return;
    const Vec2 before{horizontalNormalizedPosition(), verticalNormalizedPosition()};
    Vec3 p = content->localPosition();
    if (horizontal_) p.x += delta.x;
    if (vertical_) p.y += delta.y;
    content->SetLocalPosition(p);
    Clamp();
    const Vec2 after{horizontalNormalizedPosition(), verticalNormalizedPosition()};
    // Compared after clamping, so a push against an edge stays silent, as does content that fits,
    // whose positions are the constants 0 and 1.
    if (!(after == before)) onValueChanged_.Invoke(after);
}

void ScrollRect::Clamp() {
    Node* content = content_.get();
    if (!content) return;
    Vec3 p = content->localPosition();
    const Extent v = VerticalExtent();
    // With an excess of 300, an offset of 340 lowers the content by 40, and an offset of -20
    // raises it by 20. When the content fits, excess is 0 and both tests together pin it to the
    // top edge. This holds for a disabled axis too.
    if (v.offset < 0) p.y -= v.offset;
    if (v.offset > v.excess) p.y -= v.offset - v.excess;
    const Extent h = HorizontalExtent();
    if (h.offset < 0) p.x += h.offset;
    if (h.offset > h.excess) p.x += h.offset - h.excess;
    content->SetLocalPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    // Grabbing the content stops a running glide and discards movement left from an earlier drag.
    velocity_ = {};
    pendingDrag_ = {};
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    // Pointer deltas are in canvas units; the viewport may be scaled.
    const Vec3 scale = viewport().lossyScale();
    const Vec2 delta{scale.x != 0 ? event.delta.x / scale.x : 0,
                     scale.y != 0 ? event.delta.y / scale.y : 0};
    MoveBy(delta);
    // Several drag events can arrive in one frame, so they are summed until LateUpdate reads them.
    pendingDrag_ = pendingDrag_ + delta;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    velocity_ = {};
    MoveBy({-event.scrollDelta.x * wheelStep_, -event.scrollDelta.y * wheelStep_});
}

void ScrollRect::LateUpdate() {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    if (dragging_) {
        // The glide keeps the speed of the last frames of the drag.
        if (dt > 0) velocity_ = Lerp(velocity_, pendingDrag_ * (1.f / dt), std::min(1.f, dt * 10));
        pendingDrag_ = {};
        return;
    }
    if (!inertia_ || (std::fabs(velocity_.x) < 1 && std::fabs(velocity_.y) < 1)) {
        velocity_ = {};
        return;
    }
    // Raising to the power dt makes the decay independent of the frame rate: 1000 units per second
    // become 135 after one second, however many frames that took.
    velocity_ = velocity_ * std::pow(kDecelerationPerSecond, dt);
    MoveBy(velocity_ * dt);
}

}  // namespace engine::gfx
