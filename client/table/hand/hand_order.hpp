#pragma once

#include <span>

#include "client/table/cards/card.hpp"

namespace corvanta {

// The "group" option: the new hand order, with the raised cards (given in the order they were
// raised) moved to the front in that order and the rest after them in their old order.
CardList GroupCard(std::span<const CardRef> hand, std::span<const CardRef> raisedInUpOrder);

// The "sort" option alternates between value-then-suit and suit-then-value, starting by value.
class HandSorter {
  public:
    // The new hand order for the given hand (records in hand order).
    CardList SortCard(std::span<const CardRef> hand);

    // 0: the next sort orders by value then suit; 1: by suit then value.
    int sort_type() const { return sort_type_; }

  private:
    int sort_type_ = 0;
};

}  // namespace corvanta
