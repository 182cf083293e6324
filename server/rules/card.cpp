/*
 * Converts between the card codes of the cards library and the server's Card values, builds the
 * unshuffled shoe and prices cards left in a hand. Parsing and shoe building go through SuitOf and
 * Code goes back through LetterOf, so the two mappings must stay inverse.
 */
#include "server/rules/card.hpp"

#include <cstddef>

namespace corvanta::server {

namespace {

// The suit enum follows the letters' sort order.
Suit SuitOf(const cards::CardCode& card) {
    // The lookup is dereferenced unchecked, so callers pass only cards that ParseDealt accepted or
    // Shoe produced.
    return static_cast<Suit>(*cards::SuitOrder(card.suit));
}

char LetterOf(Suit suit) {
    return suit == Suit::joker ? cards::kJokerLetter
                               : cards::kSuitLetters[static_cast<std::size_t>(suit)];
}

}  // namespace

std::string Card::Code() const {
    return cards::Format({deck, LetterOf(suit), rank});
}

std::optional<Card> ParseCard(std::string_view code) {
    const std::optional<cards::CardCode> card = cards::ParseDealt(code);
    if (!card) return std::nullopt;
    return Card{card->deck, SuitOf(*card), card->rank};
}

Card Joker(char deck) {
    return Card{deck, Suit::joker, cards::kJokerRank};
}

std::vector<Card> MakeShoe() {
    std::vector<Card> shoe;
    shoe.reserve(kShoeSize);
    for (const cards::CardCode& card : cards::Shoe()) {
        shoe.push_back(Card{card.deck, SuitOf(card), card.rank});
    }
    return shoe;
}

int DeadwoodValue(const Card& card) {
    if (card.IsJoker()) return 15;
    if (card.rank == 1) return 11;
    if (card.rank >= 10) return 10;
    return card.rank;
}

// A joker, an ace, a king and a 7 cost 15 + 11 + 10 + 7 = 43.
int DeadwoodTotal(const std::vector<Card>& hand) {
    int total = 0;
    for (const Card& card : hand) total += DeadwoodValue(card);
    return total;
}

}  // namespace corvanta::server
