/*
 * Fills the shoe deck by deck and suit by suit: 4 suits of 13 put the first joker at index 52 and
 * deck "2" from 53 on.
 */
#include "cards/shoe.hpp"

namespace corvanta::cards {

std::vector<CardCode> Shoe() {
    std::vector<CardCode> shoe;
    shoe.reserve(kShoeSize);
    for (const char deck : kDeckDigits) {
        for (const char suit : kSuitLetters) {
            for (int rank = kLowestRank; rank <= kHighestRank; ++rank)
                shoe.push_back(CardCode{deck, suit, rank});
        }
        shoe.push_back(CardCode{deck, kJokerLetter, kJokerRank});
    }
    return shoe;
}

}  // namespace corvanta::cards
