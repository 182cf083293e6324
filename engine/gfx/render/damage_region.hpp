#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/gfx/render/geometry.hpp"

namespace engine::gfx {

// The parts of a frame to draw again, as a few boxes in canvas units: every area added lies in
// one of them. Boxes that overlap or nearly touch are joined, so no pixel is drawn twice for
// nothing; past kMaxBoxes the two whose join wastes the least area are joined.
class DamageRegion {
  public:
    static constexpr std::size_t kMaxBoxes = 8;
    // Boxes closer than this are joined: a pass over the frame costs more than a thin strip.
    static constexpr float kJoinGap = 8;

    void Add(const Box& box);
    std::span<const Box> boxes() const { return boxes_; }
    bool Empty() const { return boxes_.empty(); }
    // The area the boxes cover (they do not overlap).
    float Area() const;

  private:
    void JoinCheapestPair();

    std::vector<Box> boxes_;
};

}  // namespace engine::gfx
