/*
 * Gathers changed areas into a short list of boxes that lie apart from each other. Add absorbs
 * every box near the new one, and when the list grows too long JoinCheapestPair merges two and
 * passes the result back through Add.
 */
#include "engine/gfx/render/damage_region.hpp"

#include <limits>

namespace engine::gfx {

namespace {

bool Near(const Box& a, const Box& b) {
    const float gap = DamageRegion::kJoinGap;
    // Grown by the gap on each side: x from 0 to 10 becomes -8 to 18, so a box starting at 17
    // still joins.
    const Box grown{a.x - gap, a.y - gap, a.w + 2 * gap, a.h + 2 * gap};
    return !Box::Intersect(grown, b).Empty();
}

}  // namespace

void DamageRegion::Add(const Box& box) {
    if (box.Empty()) return;
    Box joined = box;
    // A join grows the box, which may then reach boxes it did not reach before.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            if (!Near(joined, boxes_[i])) continue;
            joined = Box::Union(joined, boxes_[i]);
            boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
            grew = true;
            // The indices have shifted and the box has grown, so the scan starts over. Each join
            // removes a box, so this ends.
            break;
        }
    }
    boxes_.push_back(joined);
    if (boxes_.size() > kMaxBoxes) JoinCheapestPair();
}

void DamageRegion::JoinCheapestPair() {
    std::size_t first = 0, second = 1;
    float waste = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
            // The area a join would add: two 10 x 10 boxes at x = 0 and x = 30 have a union of 40
            // x 10, so 400 - 200 = 200.
            const float w =
                Box::Union(boxes_[i], boxes_[j]).Area() - boxes_[i].Area() - boxes_[j].Area();
            if (w < waste) waste = w, first = i, second = j;
        }
    }
    const Box joined = Box::Union(boxes_[first], boxes_[second]);
    // second is always the larger index, so erasing it first keeps first valid.
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(second));
    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(first));
    // Two boxes are gone by now, so this Add cannot exceed kMaxBoxes and come back here.
    Add(joined);  // the join may now overlap others
}

float DamageRegion::Area() const {
    float area = 0;
    for (const Box& b : boxes_) area += b.Area();
    return area;
}

}  // namespace engine::gfx
