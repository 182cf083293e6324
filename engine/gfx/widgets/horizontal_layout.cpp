/*
 * Places a node's active children in a row in two passes: the first adds up the scaled widths, the
 * second sets positions from left to right.
 */
#include "engine/gfx/widgets/horizontal_layout.hpp"

#include "engine/core/node.hpp"

namespace engine::gfx {

void HorizontalLayout::Arrange() {
    Node& self = node();
    float total = padLeft_ + padRight_;
    int shown = 0;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        const Node& child = self.child(i);
        if (!child.activeSelf()) continue;
        total += child.size().x * child.localScale().x;
        ++shown;
    }
    // Gaps lie only between children: three shown with spacing 10 add 20.
    if (shown > 1) total += spacing_ * static_cast<float>(shown - 1);
    // The width must be set before localRect is read below, since the row starts from that rect.
    if (fitWidth_) self.SetSize({total, self.size().y});

    const Rect rect = self.localRect();
    float x = rect.x + padLeft_;
    // The total includes the padding, so a 200-wide row in a 300-wide rect moves right by 50.
    if (align_ == RowAlign::Center) x += (rect.w - total) / 2;
    if (align_ == RowAlign::Right) x += rect.w - total;
    const float midY = rect.y + rect.h / 2;
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        Node& child = self.child(i);
        if (!child.activeSelf()) continue;
        const Vec2 size{child.size().x * child.localScale().x,
                        child.size().y * child.localScale().y};
        const Vec2 pivot = child.pivot();
        // A position places the child's pivot: at x 0, a child 100 wide with pivot 0.5 goes to 50
        // and covers 0 to 100.
        child.SetLocalPosition(
            {x + pivot.x * size.x, midY + (pivot.y - 0.5f) * size.y, child.localPosition().z});
        x += size.x + spacing_;
    }
}

}  // namespace engine::gfx
