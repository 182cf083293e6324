#pragma once

#include "client/table/cards/card.hpp"

namespace corvanta {

// The two hand orders. Each sorts the list in place and returns it; cards that tie on both
// keys (the two decks' copies, two jokers) keep their order.

// Ascending value, equal values in suit order k, l, c, f, j; jokers (value 0) first.
CardList& SortCardValueType(CardList& list);

// Suit order, each suit by ascending value; jokers last.
CardList& SortCardTypeValue(CardList& list);

}  // namespace corvanta
