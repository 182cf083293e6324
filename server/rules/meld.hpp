#pragma once

#include <vector>

#include "server/rules/card.hpp"

namespace corvanta::server {

enum class MeldKind { Pure, Impure, Set, None };

// Judges cards in the order given, the way the client frames and offers them: a sequence ascends
// in that order, a printed joker standing for the rank its position implies; the ace is low
// (A-2-3) or high (Q-K-A) and a run never wraps; a set has 3-4 cards of one rank, no suit twice,
// jokers filling places. Any length is classified; the three-card minimum is the caller's.
MeldKind Classify(const std::vector<Card>& cards);

// A meld that may be laid on the table: three or more cards forming a valid kind.
bool IsTableMeld(const std::vector<Card>& cards);

// The cards `hand` holds of `codes`, each hand card used once; nothing when one is missing.
bool TakeFromHand(std::vector<Card>& hand, const std::vector<Card>& cards);
bool HandHolds(const std::vector<Card>& hand, const std::vector<Card>& cards);

}  // namespace corvanta::server
