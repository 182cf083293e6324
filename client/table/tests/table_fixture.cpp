/*
 * Gives the table tests the canvas pixels a node covers, a check whether two such rects overlap,
 * and a tap on a hand card found by its code.
 */
#include "client/table/tests/table_fixture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/scene/canvas_space.hpp"

namespace corvanta::testing {

engine::Rect DrawnRect(const engine::Node& node) {
    const engine::Rect r = node.localRect();
    const engine::gfx::Point a =
        engine::gfx::WorldToCanvasPixel(node.TransformPoint({r.x, r.y, 0}));
    const engine::gfx::Point b =
        engine::gfx::WorldToCanvasPixel(node.TransformPoint({r.x + r.w, r.y + r.h, 0}));
    // Canvas y runs opposite to the node's y, so the corners can swap order; min and abs keep the
    // size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons, so rects that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void TableFixture::Tap(const std::string& code) {
    CardCell* card = HandCard(code);
    ASSERT_NE(card, nullptr) << code;
    card->Release(card->node().localPosition());
}

}  // namespace corvanta::testing
