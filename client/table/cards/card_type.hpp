#pragma once

#include <cstdint>

namespace corvanta {

// Suit of a card; the numeric order is the suit order of the hand sorts.
enum class CardType : std::int32_t { k = 0, l = 1, c = 2, f = 3, j = 4 };

// Kind of a group of cards; every kind below None is a valid group.
enum class GroupType : std::int32_t { Pure = 0, ImPure = 1, Trio = 2, None = 3 };

constexpr bool IsValidGroup(GroupType kind) {
    return kind < GroupType::None;
}

}  // namespace corvanta
