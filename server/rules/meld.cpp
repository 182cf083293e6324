/*
 * Decides whether an ordered list of cards is a pure run, a run with jokers or a set, and takes
 * named cards out of a hand. Classify tries the kinds from strictest to loosest, turning cards
 * into rank numbers that ValidRun judges, and IsTableMeld adds the minimum length.
 */
#include "server/rules/meld.hpp"

#include <algorithm>

namespace corvanta::server {

namespace {

// Ranks as the validator reads them; an ace may be read as 14.
using Values = std::vector<int>;

bool ValidRun(const Values& values) {
    if (values.size() < 2) return true;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] != values[i - 1] + 1) return false;
    }
    // Consecutive numbers can still run off an end: joker, A, 2 reads as 0, 1, 2 and K, A, joker
    // as 13, 14, 15.
    return values.front() != 0 && values.back() != 15;
}

int Value(const Card& card, bool aceHigh) {
    if (card.IsJoker()) return 0;
    return (aceHigh && card.rank == 1) ? kAceHigh : card.rank;
}

bool IsPure(const std::vector<Card>& cards, bool aceHigh) {
    Values values;
    for (const Card& card : cards) {
        if (card.IsJoker() || card.suit != cards.front().suit) return false;
        values.push_back(Value(card, aceHigh));
    }
    return ValidRun(values);
}

bool IsImpure(const std::vector<Card>& cards, bool aceHigh) {
    int start = 0;
    bool found = false;
    for (std::size_t p = 0; p < cards.size(); ++p) {
        if (!cards[p].IsJoker()) {
            // The first real card fixes the rank of position 0: in joker, 6, 7 the 6 sits at
            // position 1, so the run starts at 6 - 1 = 5.
            start = Value(cards[p], aceHigh) - static_cast<int>(p);
            found = true;
            break;
        }
    }
    if (!found) start = 0;
    Values values;
    const Card* firstReal = nullptr;
    int running = start;
    for (const Card& card : cards) {
        if (card.IsJoker()) {
            values.push_back(running);
        } else {
            if (firstReal == nullptr) firstReal = &card;
            if (card.suit != firstReal->suit) return false;
            // A real card adds its own rank, not the running one, so ValidRun sees gaps: 5, joker,
            // 8 becomes 5, 6, 8 and fails.
            values.push_back(Value(card, aceHigh));
        }
        ++running;
    }
    return ValidRun(values);
}

bool IsSet(const std::vector<Card>& cards) {
    if (cards.size() > 4) return false;
    if (cards.size() <= 1) return true;
    bool suitSeen[4] = {false, false, false, false};
    int rank = -1;
    for (const Card& card : cards) {
        // Jokers must be skipped before the lookup, because Suit::joker is 4 and suitSeen ends at
        // index 3.
        if (card.IsJoker()) continue;
        const auto suit = static_cast<int>(card.suit);
        if (suitSeen[suit]) return false;
        suitSeen[suit] = true;
        if (rank != -1 && card.rank != rank) return false;
        rank = card.rank;
    }
    return true;
}

bool HasAce(const std::vector<Card>& cards) {
    return std::any_of(cards.begin(), cards.end(),
                       [](const Card& c) { return !c.IsJoker() && c.rank == 1; });
}

}  // namespace

MeldKind Classify(const std::vector<Card>& cards) {
    if (cards.size() < 2) return MeldKind::None;
    if (IsPure(cards, false) || (HasAce(cards) && IsPure(cards, true))) return MeldKind::Pure;
    if (IsImpure(cards, false) || (HasAce(cards) && IsImpure(cards, true))) return MeldKind::Impure;
    if (IsSet(cards)) return MeldKind::Set;
    return MeldKind::None;
}

bool IsTableMeld(const std::vector<Card>& cards) {
    return cards.size() >= 3 && Classify(cards) != MeldKind::None;
}

bool TakeFromHand(std::vector<Card>& hand, const std::vector<Card>& cards) {
    // Working on a copy leaves the hand untouched when a later card is missing. Erasing each match
    // means a card named twice must be held twice.
    std::vector<Card> rest = hand;
    for (const Card& card : cards) {
        const auto it = std::find(rest.begin(), rest.end(), card);
        if (it == rest.end()) return false;
        rest.erase(it);
    }
    hand = std::move(rest);
    return true;
}

bool HandHolds(const std::vector<Card>& hand, const std::vector<Card>& cards) {
    std::vector<Card> copy = hand;
    return TakeFromHand(copy, cards);
}

}  // namespace corvanta::server
