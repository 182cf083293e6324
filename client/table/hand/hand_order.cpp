/*
 * Builds new hand orders as fresh lists, leaving the caller's sequence alone while sharing its
 * records.
 */
#include "client/table/hand/hand_order.hpp"

#include <algorithm>
#include <iterator>

#include "client/table/cards/card_sort.hpp"

namespace corvanta {

CardList GroupCard(std::span<const CardRef> hand, std::span<const CardRef> raisedInUpOrder) {
    CardList order(hand.begin(), hand.end());
    auto placed = order.begin();
    for (const CardRef& raised : raisedInUpOrder) {
        // Search only the cards not yet placed, so two jokers with one code both move.
        const auto found = std::find_if(placed, order.end(), [&](const CardRef& card) {
            return card->card_name == raised->card_name;
        });
        // A raised card whose code is not among the unplaced ones is skipped.
        if (found == order.end()) continue;
        // Rotating, unlike swapping, keeps the passed-over cards in order: A B C D with D then B
        // raised becomes D A B C, then D B A C.
        std::rotate(placed, found, std::next(found));
        ++placed;
    }
    return order;
}

CardList HandSorter::SortCard(std::span<const CardRef> hand) {
    CardList order(hand.begin(), hand.end());
    if (sort_type_ == 1) {
        SortCardTypeValue(order);
        sort_type_ = 0;
    } else {
        SortCardValueType(order);
        sort_type_ = 1;
    }
    return order;
}

}  // namespace corvanta
