#pragma once

#include <cstdint>
#include <span>

#include "client/table/cards/card.hpp"

namespace corvanta {

// Splits the hand (records in hand order) into groups, left to right and greedily: a run grows
// while it stays a valid group; when a card breaks a run of 3 or more, the run becomes a group;
// a shorter broken run restarts from its last card if that card and the new one form a valid
// pair. Every record's GROUP_N0 and card_group_type are rewritten (0 and None when ungrouped).
// Returns the next group number to hand out (groups are numbered from 1).
std::int32_t AssignGrouping(std::span<const CardRef> hand);

}  // namespace corvanta
