/*
 * Decides a robot's moves from the card lists it is given and keeps nothing between calls: whether
 * to take the open card, which melds to lay, where to add a card to a table meld and what to
 * discard. FindMelds is greedy, taking the largest meld without jokers first and spending a joker
 * only when none is left. WantsOpenCard runs FindMelds and FindHit on the hand as it would be
 * after the pick-up. A card taken from the open pile is passed on as pickedOpen, which FindHit
 * tries first and ChooseDiscard holds back.
 */
#include "server/robots/robot_brain.hpp"

#include <algorithm>

#include "server/rules/meld.hpp"

namespace corvanta::server::robot {

namespace {

// Takes the hand by value, so the caller's cards are left as they were.
std::vector<Card> Without(std::vector<Card> hand, const std::vector<Card>& cards) {
    TakeFromHand(hand, cards);
    return hand;
}

// Longest pure run in one suit (ace low or high), at least `minimum` cards.
std::optional<std::vector<Card>> BestRun(const std::vector<Card>& hand, std::size_t minimum) {
    std::optional<std::vector<Card>> best;
    for (const Suit suit : {Suit::k, Suit::l, Suit::c, Suit::f}) {
        // One slot per rank, pointing into `hand`; a second card of the same suit and rank takes
        // over the slot and cannot lengthen a run.
        const Card* byRank[15] = {};
        for (const Card& card : hand) {
            if (card.IsJoker() || card.suit != suit) continue;
            byRank[card.rank] = &card;
            if (card.rank == 1) byRank[kAceHigh] = &card;
        }
        std::vector<Card> run;
        for (int rank = 1; rank <= kAceHigh; ++rank) {
            // An ace fills both the low and the high slot. When the run already starts with it, as
            // in ace to king, the high slot begins a new run instead of using the same card twice.
            if (byRank[rank] != nullptr &&
                !(rank == kAceHigh && !run.empty() && run.front() == *byRank[rank])) {
                run.push_back(*byRank[rank]);
            } else {
                run.clear();
                if (byRank[rank] != nullptr) run.push_back(*byRank[rank]);
            }
            // Tested after every card, so a run is stored before a later gap clears it. Only a
            // longer run replaces the best, so 3-4-5 wins over 9-10-J of the same suit.
            if (run.size() >= minimum && (!best || run.size() > best->size())) best = run;
        }
    }
    return best;
}

std::optional<std::vector<Card>> BestSet(const std::vector<Card>& hand, std::size_t minimum) {
    std::optional<std::vector<Card>> best;
    for (int rank = 1; rank <= 13; ++rank) {
        std::vector<Card> set;
        for (const Suit suit : {Suit::k, Suit::l, Suit::c, Suit::f}) {
            // Takes at most one card per suit, so a set has no more than four cards and a
            // duplicate does not count.
            const auto it = std::find_if(hand.begin(), hand.end(), [&](const Card& c) {
                return !c.IsJoker() && c.rank == rank && c.suit == suit;
            });
            if (it != hand.end()) set.push_back(*it);
        }
        if (set.size() >= minimum && (!best || set.size() > best->size())) best = set;
    }
    return best;
}

// A two-card start (a run with one gap or neighbours, or a pair of a rank) plus a joker.
std::optional<std::vector<Card>> JokerMeld(const std::vector<Card>& hand) {
    const auto joker =
        std::find_if(hand.begin(), hand.end(), [](const Card& c) { return c.IsJoker(); });
    if (joker == hand.end()) return std::nullopt;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        // Visits each pair in both orders and puts the joker last, in the middle or first, since
        // IsTableMeld is given the cards in table order: 5 and 7 need 5-joker-7, while 5 and 6 can
        // take it at an end.
        for (std::size_t j = 0; j < hand.size(); ++j) {
            if (i == j || hand[i].IsJoker() || hand[j].IsJoker()) continue;
            for (const auto& candidate : {std::vector<Card>{hand[i], hand[j], *joker},
                                          std::vector<Card>{hand[i], *joker, hand[j]},
                                          std::vector<Card>{*joker, hand[i], hand[j]}}) {
                if (IsTableMeld(candidate)) return candidate;
            }
        }
    }
    return std::nullopt;
}

bool HelpsAMeld(const std::vector<Card>& hand, const Card& card) {
    if (card.IsJoker()) return true;
    for (const Card& other : hand) {
        if (other == card || other.IsJoker()) continue;
        if (other.rank == card.rank && other.suit != card.suit) return true;
        if (other.suit == card.suit) {
            const int gap = std::abs(other.rank - card.rank);
            // Gaps of 1 and 2 are neighbours or one missing rank. 12 and 11 are the same for an
            // ace counted high: king 13 - 1 = 12 and queen 12 - 1 = 11.
            if (gap == 1 || gap == 2 || gap == 12 || gap == 11) return true;
        }
    }
    return false;
}

}  // namespace

bool WantsOpenCard(const std::vector<Card>& hand, const Card& openCard,
                   const std::vector<std::vector<Card>>& melds) {
    if (openCard.IsJoker()) return true;
    std::vector<Card> with = hand;
    with.push_back(openCard);
    // The melds are laid in this order, each only while a card other than the open one stays.
    std::vector<Card> rest = with;
    for (const auto& meld : FindMelds(with)) {
        const std::vector<Card> after = Without(rest, meld);
        // With 5 and 6 in hand and an open 7 of the same suit, the run would use up all three
        // cards and leave nothing to discard, so it is no reason to take the 7.
        if (after.empty() || (after.size() == 1 && after.front() == openCard)) continue;
        rest = after;
        if (std::find(meld.begin(), meld.end(), openCard) != meld.end()) return true;
    }
    const auto hit = FindHit(with, melds, openCard);
    // FindHit may settle for another card of the hand, which is no reason to take the open one.
    return hit && hit->card == openCard;
}

std::vector<std::vector<Card>> FindMelds(const std::vector<Card>& hand) {
    std::vector<std::vector<Card>> melds;
    std::vector<Card> rest = hand;
    while (true) {
        auto run = BestRun(rest, 3);
        auto set = BestSet(rest, 3);
        std::optional<std::vector<Card>> pick = run;
        // On equal size the run is kept: a run of 3 beats a set of 3 but loses to a set of 4.
        if (!pick || (set && set->size() > pick->size())) pick = set;
        if (!pick) pick = JokerMeld(rest);
        if (!pick) break;
        // Each pick leaves the remaining hand before the next search, so melds never share a card
        // and the loop ends when nothing more fits.
        rest = Without(rest, *pick);
        melds.push_back(*pick);
    }
    return melds;
}

std::optional<HitMove> FindHit(const std::vector<Card>& hand,
                               const std::vector<std::vector<Card>>& melds,
                               const std::optional<Card>& pickedOpen) {
    const auto hitWith = [&](const Card& card) -> std::optional<HitMove> {
        for (std::size_t m = 0; m < melds.size(); ++m) {
            // Tries the end of the meld before the front; for a meld of three cards these are
            // positions 3 and 0.
            for (const int position : {static_cast<int>(melds[m].size()), 0}) {
                auto meld = melds[m];
                meld.insert(meld.begin() + position, card);
                if (IsTableMeld(meld)) return HitMove{static_cast<int>(m), position, card};
            }
        }
        return std::nullopt;
    };
    // pickedOpen may already have left the hand in a meld, so it is tried only while the hand
    // still holds it.
    if (pickedOpen && !pickedOpen->IsJoker() && HandHolds(hand, {*pickedOpen})) {
        if (auto hit = hitWith(*pickedOpen)) return hit;
    }
    for (const Card& card : hand) {
        if (card.IsJoker()) continue;
        if (auto hit = hitWith(card)) return hit;
    }
    // Jokers are kept for the robot's own melds, but not to the end: with at most one other card
    // left, a joker that no meld of its own can use would be held for ever and the robot could
    // never go out.
    const auto others =
        std::count_if(hand.begin(), hand.end(), [](const Card& card) { return !card.IsJoker(); });
    if (others > 1) return std::nullopt;
    for (const Card& card : hand) {
        if (!card.IsJoker()) continue;
        if (auto hit = hitWith(card)) return hit;
    }
    return std::nullopt;
}

// Needs a hand with at least one card, as a card is returned in every case.
Card ChooseDiscard(const std::vector<Card>& hand, const std::optional<Card>& pickedOpen) {
    std::vector<Card> candidates;
    for (const Card& card : hand) {
        if (pickedOpen && card == *pickedOpen) continue;
        candidates.push_back(card);
    }
    // Reached when the hand holds nothing but the picked-up card, which then has to be returned
    // after all.
    if (candidates.empty()) return hand.front();
    const auto byValue = [](const Card& a, const Card& b) {
        return DeadwoodValue(a) < DeadwoodValue(b);
    };
    std::vector<Card> useless;
    for (const Card& card : candidates) {
        // Usefulness is judged against the whole hand, including the picked-up card that cannot be
        // chosen itself.
        if (!HelpsAMeld(hand, card)) useless.push_back(card);
    }
    const auto& pool = useless.empty() ? candidates : useless;
    // Jokers always count as helpful, so they reach this point only when no card is useless; they
    // are then given up only if the pool has nothing else.
    std::vector<Card> nonJokers;
    for (const Card& card : pool) {
        if (!card.IsJoker()) nonJokers.push_back(card);
    }
    const auto& choice = nonJokers.empty() ? pool : nonJokers;
    // Gets rid of the card with the highest deadwood value; among equals the one that comes first
    // in the hand goes.
    return *std::max_element(choice.begin(), choice.end(), byValue);
}

}  // namespace corvanta::server::robot
