#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/vec.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

class CardCell;

// The frame behind one group of the hand, spanning from its first card's left edge to the
// next card's left edge (or the last card's right edge); a tap raises or lowers the group.
class GroupFrame : public engine::Component {
  public:
    explicit GroupFrame(engine::gfx::Image& image) : GrpImg(image) {}

    engine::Handle<engine::gfx::Image> GrpImg;
    float sourceX = 0;  // the left mark, in the hand's space
    float targetX = 0;  // the right mark
    std::int32_t groupNumber = 0;
    std::vector<engine::Handle<CardCell>> tmpList;  // "_tmpList"
    engine::Vec3 position;
    float distance = 0;

    void InitFrame();
    void selectCards();
};

// One flying stack of chips on its way to the pot.
class collectChip : public engine::Component {
  public:
    double amount_ = 0;  // "_amount"
};

}  // namespace corvanta
