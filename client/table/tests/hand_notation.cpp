/*
 * Converts between the short card notation used in the tests and real card records. Reading splits
 * the text at whitespace and turns each word into a deck-suit-rank code for MakeCard; writing
 * rebuilds the word from the record's name and value.
 */
#include "client/table/tests/hand_notation.hpp"

#include <sstream>
#include <stdexcept>

namespace corvanta::testing {
namespace {

// Other ranks pass through unchanged, so a bad one is left for MakeCard to reject.
std::string RankCode(std::string_view rank) {
    if (rank == "A") return "1";
    if (rank == "J") return "11";
    if (rank == "Q") return "12";
    if (rank == "K") return "13";
    return std::string(rank);
}

// An ace's value may have been rewritten to 14 by a classification, so both 1 and 14 read back as
// A.
std::string RankName(const CARD& card) {
    switch (card.card_value) {
        case 1:
        case 14:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(card.card_value);
    }
}

CardRef CardFor(std::string word) {
    std::string deck = "1";
    // The deck mark has to come off first, so that a second-deck joker is then recognised as a
    // plain "*".
    if (word.ends_with('\'')) {
        deck = "2";
        word.pop_back();
    }
    if (word == "*") return MakeCard(deck + "-j-0");
    if (word.size() < 2) throw std::invalid_argument("bad card in hand notation: " + word);
    const char suit = word.back();
    word.pop_back();
    CardRef card = MakeCard(deck + "-" + suit + "-" + RankCode(word));
    if (!card) throw std::invalid_argument("bad card in hand notation: " + word);
    return card;
}

}  // namespace

CardList Hand(std::string_view notation) {
    CardList cards;
    std::istringstream words{std::string(notation)};
    for (std::string word; words >> word;) cards.push_back(CardFor(word));
    return cards;
}

std::string Notation(const CardList& cards) {
    std::string text;
    for (const CardRef& card : cards) {
        if (!text.empty()) text += ' ';
        // The suit letter is the third character of the code: "1-k-5" gives k.
        text += card->isJoker() ? std::string("*") : RankName(*card) + card->card_name.substr(2, 1);
        if (card->card_name.starts_with('2')) text += '\'';
    }
    return text;
}

}  // namespace corvanta::testing
