#pragma once

#include <cstdint>

namespace corvanta {

struct CardTint {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Tints of hand cards: untouched faces, and a cool blue wash for raised or dragged cards.
struct Card_Color {
    CardTint normalColor{255, 255, 255, 255};
    CardTint selectedColor{196, 222, 255, 255};
};

}  // namespace corvanta
