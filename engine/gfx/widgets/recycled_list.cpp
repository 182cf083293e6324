/*
 * Maps a scroll position to a range of row indices and keeps just enough nodes to show that range,
 * reusing nodes that have left it. Setup must come before SetCount, since the content node that
 * SetCount sizes is reached through the scroll rect stored there. Layout does the real work and
 * runs from three places: a scroll change, LateUpdate and, with refill on, SetCount or Refresh.
 * Rows hold a node and the index it shows, with -1 marking a hidden spare.
 */
#include "engine/gfx/widgets/recycled_list.hpp"

#include <algorithm>
#include <cmath>

namespace engine::gfx {

void RecycledList::Setup(ScrollRect& scroll, float rowExtent, Factory make, Fill fill,
                         bool horizontal) {
    scroll_ = Handle<ScrollRect>(scroll);
    extent_ = rowExtent;
    make_ = std::move(make);
    fill_ = std::move(fill);
    horizontal_ = horizontal;
    // The listener holds a handle rather than `this`, so a scroll event that arrives after the
    // list is destroyed does nothing.
    Handle<RecycledList> self(*this);
    scroll.onValueChanged().AddListener([self](Vec2) {
        if (RecycledList* list = self.get()) list->Layout(false);
    });
}

void RecycledList::SetCount(int count) {
    // The count is stored even when there is no content yet; a negative one becomes 0, which hides
    // the rows at the next layout.
    count_ = std::max(0, count);
    ScrollRect* scroll = scroll_.get();
    Node* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    Vec2 size = content->size();
    (horizontal_ ? size.x : size.y) = extent_ * static_cast<float>(count_);
    content->SetSize(size);
    Layout(true);
}

void RecycledList::Refresh() {
    Layout(true);
}

std::vector<int> RecycledList::VisibleIndices() const {
    std::vector<int> out;
    for (const Row& row : rows_) {
        if (row.node && row.node->activeSelf() && row.index >= 0) out.push_back(row.index);
    }
    // rows_ is in creation order, and recycling hands out indices in no fixed order, so they are
    // sorted here.
    std::sort(out.begin(), out.end());
    return out;
}

void RecycledList::Layout(bool refill) {
    ScrollRect* scroll = scroll_.get();
    Node* content = scroll ? scroll->content() : nullptr;
    // A zero extent would divide by zero below, and without a factory no row could be built.
    if (!content || extent_ <= 0 || !make_) return;

    const Rect view = scroll->viewport().localRect();
    const Rect c = content->localRect();
    const Vec3 cp = content->localPosition();
    // Travel from the content's start edge (top, or left) to the viewport's.
    const float travel =
        horizontal_ ? (view.x - (cp.x + c.x)) : ((cp.y + c.y + c.h) - (view.y + view.h));
    const float span = horizontal_ ? view.w : view.h;
    // With rows of 50, a travel of 120 and a view of 200, first is floor(2.4) = 2 and last is
    // ceil(6.4) = 7, so rows 2 to 6 are shown, partly visible ones included. Clamping last to at
    // least first keeps the range from going negative when the view lies outside the content.
    const int first = std::clamp(static_cast<int>(std::floor(travel / extent_)), 0, count_);
    const int last =
        std::clamp(static_cast<int>(std::ceil((travel + span) / extent_)), first, count_);

    // Rows still showing an index in range keep it; the others are handed the missing indices.
    std::vector<bool> shown(static_cast<std::size_t>(last - first), false);
    std::vector<Row*> free;
    // Rows whose node was destroyed elsewhere go first, because the code below dereferences each
    // node.
    std::erase_if(rows_, [](const Row& r) { return !r.node; });
    rows_.reserve(rows_.size() + shown.size());  // keeps the row pointers below valid
    for (Row& row : rows_) {
        if (row.index >= first && row.index < last &&
            !shown[static_cast<std::size_t>(row.index - first)]) {
            shown[static_cast<std::size_t>(row.index - first)] = true;
            if (refill) fill_(*row.node, row.index);
        } else {
            // Spares at -1, rows out of range and a second row with an index already shown all end
            // up here.
            free.push_back(&row);
        }
    }
    for (int index = first; index < last; ++index) {
        if (shown[static_cast<std::size_t>(index - first)]) continue;
        Row* row = nullptr;
        if (!free.empty()) {
            row = free.back();
            free.pop_back();
        } else {
            rows_.push_back({Handle<Node>(make_(*content)), -1});
            row = &rows_.back();
        }
        row->index = index;
        row->node->SetActive(true);
        if (fill_) fill_(*row->node, index);
    }
    for (Row* row : free) {
        // Leftover rows are hidden, not destroyed, and -1 makes them available to a later layout.
        row->index = -1;
        row->node->SetActive(false);
    }

    for (const Row& row : rows_) {
        if (row.index < 0) continue;
        Node& n = *row.node;
        const Vec2 pivot = n.pivot();
        const float at = static_cast<float>(row.index) * extent_;
        if (horizontal_) {
            n.SetSize({extent_, c.h});
            n.SetLocalPosition({c.x + at + pivot.x * extent_, c.y + pivot.y * c.h, 0});
        } else {
            n.SetSize({c.w, extent_});
            // Rows count down from the content's top edge, while the position is that of the
            // pivot. With c.y = -500, c.h = 500, rows of 50 and a pivot of 0.5, row 2 lands at
            // -500 + 500 - 100 - 25 = -125, covering -100 to -150.
            n.SetLocalPosition({c.x + pivot.x * c.w, c.y + c.h - at - (1 - pivot.y) * extent_, 0});
        }
    }
}

}  // namespace engine::gfx
