#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/table/cards/card.hpp"
#include "client/table/hand/hand_order.hpp"

namespace corvanta {

// The headless player's simple, legal choices, made on card codes and on the hand as the
// screen's grouping left it. The screen itself judges each move again when it is made.
namespace autoplay {

// Codes of the cards the grouping puts in a meld when the hand is sorted by either order.
std::vector<std::string> MeldedCodes(const std::vector<std::string>& hand);

// Takes the open card only when it adds to the melds the sorted hand shows; never a joker
// (the server keeps a picked card in the hand for the turn, and a joker is best drawn blind).
bool TakesOpenCard(const std::vector<std::string>& hand, const std::string& open);

// How many presses of "sort" (0, 1 or 2; the option alternates between its two orders) make
// the grouping show the most cards in melds; the fewest presses on a tie.
int SortPresses(const std::vector<std::string>& hand, HandSorter sorter);

// Whether laying `meld` out of `hand` keeps a card to discard other than the card taken from
// the open pile this turn (`picked`, empty when none): the screen refuses it otherwise.
bool KeepsADiscard(const std::vector<std::string>& hand, const std::vector<std::string>& meld,
                   const std::string& picked);

// The hand's cards worth trying on the table melds, highest first: those in no group, never a
// joker, never a card whose hit would leave only the picked card.
std::vector<std::string> HitCandidates(const CardList& hand, const std::string& picked);

// The card to throw, never the picked card: the highest card in no group (aces high); when
// every card is grouped, the highest grouped one; a joker only when nothing else is left.
std::optional<std::string> DiscardChoice(const CardList& hand, const std::string& picked);

}  // namespace autoplay
}  // namespace corvanta
