#pragma once

#include <optional>
#include <vector>

#include "server/rules/card.hpp"

namespace corvanta::server {

// A computer player's choices, from its own hand and the table only (it never sees other hands).
// Take the open card only to lay it at once, lay every meld it can, hit where a card fits,
// and discard the highest card that helps no meld.
namespace robot {

// A joker, or a card the robot can lay this very turn: in a meld of its own that still leaves a
// card to discard, or on the end of a table meld. Taking a card it cannot lay yet only sends one
// of its partners back to the pile (the taken card may not be thrown), and two robots could pass
// the same cards to and fro for ever.
bool WantsOpenCard(const std::vector<Card>& hand, const Card& openCard,
                   const std::vector<std::vector<Card>>& melds);

// Disjoint melds of three or more cards found in `hand`, longest runs first, then sets, then
// two-card starts completed by a joker.
std::vector<std::vector<Card>> FindMelds(const std::vector<Card>& hand);

struct HitMove {
    int meldIndex = 0;
    int position = 0;
    Card card;
};
// A hand card that fits either end of a table meld, the card taken from the open pile first (it
// cannot be discarded); a joker only once at most one other card is left.
std::optional<HitMove> FindHit(const std::vector<Card>& hand,
                               const std::vector<std::vector<Card>>& melds,
                               const std::optional<Card>& pickedOpen = std::nullopt);

// Never the card taken from the open pile this turn (when another card is left).
Card ChooseDiscard(const std::vector<Card>& hand, const std::optional<Card>& pickedOpen);

}  // namespace robot
}  // namespace corvanta::server
