#pragma once

#include <optional>
#include <vector>

#include "server/rules/card.hpp"

namespace corvanta::server {

// A computer player's choices, from its own hand and the table only (it never sees other hands).
// Take the open card when it completes a meld, lay every meld it can, hit where a card fits,
// and discard the highest card that helps no meld.
namespace robot {

bool WantsOpenCard(const std::vector<Card>& hand, const Card& openCard);

// Disjoint melds of three or more cards found in `hand`, longest runs first, then sets, then
// two-card starts completed by a joker.
std::vector<std::vector<Card>> FindMelds(const std::vector<Card>& hand);

struct HitMove {
    int meldIndex = 0;
    int position = 0;
    Card card;
};
// A hand card that fits either end of a table meld; a joker only once at most one other card
// is left.
std::optional<HitMove> FindHit(const std::vector<Card>& hand,
                               const std::vector<std::vector<Card>>& melds);

// Never the card taken from the open pile this turn (when another card is left).
Card ChooseDiscard(const std::vector<Card>& hand, const std::optional<Card>& pickedOpen);

}  // namespace robot
}  // namespace corvanta::server
