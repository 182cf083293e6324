/*
 * Works out evenly spaced card positions from the distance between two limits. Only that distance
 * counts; the limits' own midpoint does not shift the hand.
 */
#include "client/table/hand/hand_layout.hpp"

#include <algorithm>

namespace corvanta {
namespace {

constexpr std::size_t kFullHandSlots = 14;

}  // namespace

HandLayout ReArrangeUserCards(float leftLimitX, float rightLimitX, std::size_t cardCount) {
    const float width = rightLimitX - leftLimitX;
    HandLayout layout;
    layout.step = width / static_cast<float>(kFullHandSlots);
    if (cardCount > 0) layout.step = std::min(layout.step, width / static_cast<float>(cardCount));
    // With width 14 and 3 cards the step is 1 and first is -1, giving -1, 0, 1.
    const float first = layout.step / 2 - layout.step * static_cast<float>(cardCount) / 2;
    layout.x.reserve(cardCount);
    for (std::size_t k = 0; k < cardCount; ++k)
        layout.x.push_back(first + static_cast<float>(k) * layout.step);
    return layout;
}

}  // namespace corvanta
