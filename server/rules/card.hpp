#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/shoe.hpp"

namespace corvanta::server {

// Suit letters travel on the wire; the numeric order is the client's sort order.
enum class Suit : std::uint8_t { k = 0, l = 1, c = 2, f = 3, joker = 4 };

inline constexpr int kAceHigh = 14;
inline constexpr int kHandSize = 13;
inline constexpr int kShoeSize = cards::kShoeSize;

struct Card {
    char deck = '1';  // '1' or '2': which of the two decks the card came from
    Suit suit = Suit::k;
    int rank = 0;  // 1 (ace) to 13; 0 for a printed joker

    bool IsJoker() const { return suit == Suit::joker; }
    std::string Code() const;
    friend bool operator==(const Card&, const Card&) = default;
};

// Accepts only codes this server deals: "<1|2>-<k|l|c|f>-<1..13>" or "<1|2>-j-0".
std::optional<Card> ParseCard(std::string_view code);

Card Joker(char deck);

// Two 52-card decks and two printed jokers, in a fixed order (shuffle before use).
std::vector<Card> MakeShoe();

// Points a card costs when it is left in a hand at the end of a round.
int DeadwoodValue(const Card& card);
int DeadwoodTotal(const std::vector<Card>& hand);

}  // namespace corvanta::server
