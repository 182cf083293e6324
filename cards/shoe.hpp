#pragma once

#include <array>
#include <vector>

#include "cards/card_code.hpp"

namespace corvanta::cards {

// Two 52-card decks, told apart by the deck digit, and one printed joker in each.
inline constexpr std::array<char, 2> kDeckDigits = {'1', '2'};
inline constexpr int kShoeSize = 106;

// Every card of the shoe in a fixed order (shuffle before use): deck "1" suit by suit in the
// sort order, ace to king, then its joker; then deck "2" the same.
std::vector<CardCode> Shoe();

}  // namespace corvanta::cards
