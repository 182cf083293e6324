/*
 * Orders cards by two keys compared as one tuple. Only the shared pointers move, and each is
 * dereferenced, so the list must hold no null.
 */
#include "client/table/cards/card_sort.hpp"

#include <algorithm>
#include <tuple>

namespace corvanta {

CardList& SortCardValueType(CardList& list) {
    std::stable_sort(list.begin(), list.end(), [](const CardRef& a, const CardRef& b) {
        // An ace currently rewritten to 14 lands after the king here.
        return std::tie(a->card_value, a->card_type) < std::tie(b->card_value, b->card_type);
    });
    return list;
}

CardList& SortCardTypeValue(CardList& list) {
    std::stable_sort(list.begin(), list.end(), [](const CardRef& a, const CardRef& b) {
        return std::tie(a->card_type, a->card_value) < std::tie(b->card_type, b->card_value);
    });
    return list;
}

}  // namespace corvanta
