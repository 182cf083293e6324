/*
 * Makes the card decisions for automatic play: whether to take the open card, how often to press
 * sort, which cards to try as hits and what to discard. The first two work from card codes and
 * regroup fresh records under different orders, so the hand on screen is untouched. The last two
 * read the GROUP_N0 already set on the hand they are given, so that hand must be grouped
 * beforehand.
 */
#include "client/table/autoplay/auto_choices.hpp"

#include <algorithm>
#include <array>

#include "client/table/cards/card_sort.hpp"
#include "client/table/hand/grouping.hpp"

namespace corvanta::autoplay {
namespace {

// Fresh records, so classifying them rewrites nothing the screen holds.
CardList Records(const std::vector<std::string>& codes) {
    // Codes that MakeCard cannot turn into a card are dropped, so the list can be shorter than the
    // input.
    CardList list;
    for (const std::string& code : codes) {
        if (CardRef card = MakeCard(code)) list.push_back(card);
    }
    return list;
}

std::vector<std::string> Codes(const CardList& list) {
    std::vector<std::string> codes;
    for (const CardRef& card : list) codes.push_back(card->card_name);
    return codes;
}

// The grouping depends on the order of the list, which is why callers sort or reorder before
// coming here. A GROUP_N0 above 0 marks a card that belongs to a group.
std::vector<std::string> Grouped(const CardList& list) {
    AssignGrouping(list);
    std::vector<std::string> melded;
    for (const CardRef& card : list) {
        if (card->GROUP_N0 > 0) melded.push_back(card->card_name);
    }
    return melded;
}

// The discard weight of a card: its rank with aces high.
int Weight(const CARD& card) {
    return card.card_value == 1 ? 14 : card.card_value;
}

bool Holds(const std::vector<std::string>& codes, const std::string& code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::vector<std::string> MeldedCodes(const std::vector<std::string>& hand) {
    CardList byValue = Records(hand);
    SortCardValueType(byValue);
    CardList bySuit = Records(hand);
    SortCardTypeValue(bySuit);
    std::vector<std::string> value = Grouped(byValue);
    std::vector<std::string> suit = Grouped(bySuit);
    // On a tie the value order wins.
    return suit.size() > value.size() ? suit : value;
}

// Taking the card must both raise the number of melded cards and put that card in a meld; a bigger
// count alone is not enough.
bool TakesOpenCard(const std::vector<std::string>& hand, const std::string& open) {
    const CardRef card = MakeCard(open);
    if (!card || card->isJoker()) return false;
    std::vector<std::string> withOpen = hand;
    withOpen.push_back(open);
    const std::vector<std::string> melded = MeldedCodes(withOpen);
    return MeldedCodes(hand).size() < melded.size() && Holds(melded, open);
}

// Counts grouped cards for the hand as it lies and after one and two presses, each press sorting
// the result of the one before. Only a strictly better count wins, so fewer presses are preferred:
// counts of 3, 6 and 6 give 1. The sorter is taken by value, so trying presses does not advance
// the caller's own object.
int SortPresses(const std::vector<std::string>& hand, HandSorter sorter) {
    std::vector<std::string> order = hand;
    int best = 0;
    std::size_t bestCount = Grouped(Records(order)).size();
    for (int presses = 1; presses <= 2; ++presses) {
        order = Codes(sorter.SortCard(Records(order)));
        const std::size_t count = Grouped(Records(order)).size();
        if (count > bestCount) {
            best = presses;
            bestCount = count;
        }
    }
    return best;
}

// Tells whether a card other than `picked` is left once `meld` is gone. Only one copy is removed
// per code, so a twin still counts: from A, A, B with meld A and picked B, the second A remains
// and the answer is true; from A, B it is false.
bool KeepsADiscard(const std::vector<std::string>& hand, const std::vector<std::string>& meld,
                   const std::string& picked) {
    std::vector<std::string> rest = hand;
    for (const std::string& code : meld) {
        const auto it = std::find(rest.begin(), rest.end(), code);
        if (it != rest.end()) rest.erase(it);
    }
    return std::any_of(rest.begin(), rest.end(),
                       [&picked](const std::string& code) { return code != picked; });
}

// Gives the ungrouped cards that are not jokers, heaviest first, leaving out those whose loss
// would leave nothing but `picked` to discard. Equal weights keep their order in the hand.
std::vector<std::string> HitCandidates(const CardList& hand, const std::string& picked) {
    CardList loose;
    std::vector<std::string> codes = Codes(hand);
    for (const CardRef& card : hand) {
        if (card->GROUP_N0 > 0 || card->isJoker()) continue;
        if (!KeepsADiscard(codes, {card->card_name}, picked)) continue;
        loose.push_back(card);
    }
    std::stable_sort(loose.begin(), loose.end(),
                     [](const CardRef& a, const CardRef& b) { return Weight(*a) > Weight(*b); });
    return Codes(loose);
}

std::optional<std::string> DiscardChoice(const CardList& hand, const std::string& picked) {
    // In order of preference: a card in no group, a grouped card, and only then a joker.
    std::array<const CARD*, 3> best{};
    for (const CardRef& card : hand) {
        if (card->card_name == picked) continue;
        const CARD*& slot = best[card->isJoker() ? 2 : card->GROUP_N0 > 0 ? 1 : 0];
        // Strictly greater, so the first of equal cards stays. The slots are compared by order and
        // not by weight: a loose 4 is discarded before a grouped 10.
        if (!slot || Weight(*card) > Weight(*slot)) slot = card.get();
    }
    for (const CARD* card : best) {
        if (card) return card->card_name;
    }
    // Reached when the hand is empty or holds only cards with the picked code.
    return std::nullopt;
}

}  // namespace corvanta::autoplay
