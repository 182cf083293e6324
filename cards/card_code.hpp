#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text code by which client and server name every card: deck digit, "-", suit letter, "-",
// rank ("1-l-9", "2-f-12", "2-c-1" an ace). A code holding "j" is a printed joker.
namespace corvanta::cards {

// Suit letters in their sort order (k 0, l 1, c 2, f 3); the joker's letter sorts after them.
inline constexpr std::array<char, 4> kSuitLetters = {'k', 'l', 'c', 'f'};
inline constexpr char kJokerLetter = 'j';
inline constexpr int kLowestRank = 1;  // the ace
inline constexpr int kHighestRank = 13;
inline constexpr int kJokerRank = 0;

// Where the parts stand in a code.
inline constexpr std::size_t kDeckAt = 0;
inline constexpr std::size_t kSuitAt = 2;
inline constexpr std::size_t kRankAt = 4;

struct CardCode {
    char deck = '1';
    char suit = 'k';  // a suit letter, or kJokerLetter
    int rank = 0;     // kLowestRank to kHighestRank; kJokerRank for a joker

    bool IsJoker() const { return suit == kJokerLetter; }
    friend bool operator==(const CardCode&, const CardCode&) = default;
};

// The letter's place in the sort order: 0 to 3 for the suits, 4 for the joker; nullopt for any
// other letter.
std::optional<int> SuitOrder(char letter);

// "1-l-9"; a joker "2-j-0".
std::string Format(const CardCode& card);

// A code exactly as the server deals it: deck "1" or "2", a suit letter and a rank from 1 to 13
// (no leading zero), or "<deck>-j-0". Anything else is nullopt.
std::optional<CardCode> ParseDealt(std::string_view code);

// How the client reads any code it is sent, by its letters alone (the deck digit is never read).
// A code holding "j" anywhere is a printed joker.
bool ReadsAsJoker(std::string_view code);
// The first of "f", "k", "c" the code holds, tested in that order; "l" when it holds none.
char ReadSuitLetter(std::string_view code);
// The decimal number from the rank's place to the end. Throws std::invalid_argument when
// there is none, it is not a number, or it is not a rank from 1 to 13.
int ReadRank(std::string_view code);

}  // namespace corvanta::cards
