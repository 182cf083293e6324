#pragma once

#include "client/look/art/pictures/drawing.hpp"

namespace corvanta::art {

enum class Suit { Spades, Hearts, Diamonds, Clubs };

Suit SuitFromLetter(char letter);

// A suit symbol `height` pixels tall centred on `centre`; upside down for a card's lower half.
Shape SuitShape(Suit suit, Vec2 centre, float height, bool upsideDown = false);

}  // namespace corvanta::art
