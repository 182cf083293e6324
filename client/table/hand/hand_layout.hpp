#pragma once

#include <cstddef>
#include <vector>

namespace corvanta {

// Even layout of the hand between its two limit marks, centred on world x = 0.
struct HandLayout {
    float step = 0;        // horizontal step between neighbouring cards (the table's cardGapVal)
    std::vector<float> x;  // x of every card, in hand order
};

// A hand of up to 14 cards is laid a fourteenth of the width apart; a longer one squeezes in.
HandLayout ReArrangeUserCards(float leftLimitX, float rightLimitX, std::size_t cardCount);

}  // namespace corvanta
