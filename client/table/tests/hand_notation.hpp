#pragma once

#include <string>
#include <string_view>

#include "client/table/cards/card.hpp"

namespace corvanta::testing {

// Hands written the way players say them: rank then suit letter, "A" "J" "Q" "K" for the
// court cards and the ace, a trailing "'" for the second deck's copy, "*" for a joker (every
// "*" has the same code, "*'" another). "5k 6k 7k 9l 9c 9f 2k".
CardList Hand(std::string_view notation);

// The same notation back, so failures read like the cases.
std::string Notation(const CardList& cards);

}  // namespace corvanta::testing
