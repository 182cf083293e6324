/*
 * Converts card codes between text and CardCode, with one strict way of reading and one loose one.
 * ParseDealt checks length, separators, deck, suit and rank in turn and answers nullopt at the
 * first that fails. The Read functions look only at letters or at the text from the rank's place
 * on, and ReadRank reports failure by throwing. No state is kept between calls.
 */
#include "cards/card_code.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace corvanta::cards {

std::optional<int> SuitOrder(char letter) {
    const auto* found = std::find(kSuitLetters.begin(), kSuitLetters.end(), letter);
    if (found != kSuitLetters.end()) return static_cast<int>(found - kSuitLetters.begin());
    if (letter == kJokerLetter) return static_cast<int>(kSuitLetters.size());
    return std::nullopt;
}

std::string Format(const CardCode& card) {
    std::string code;
    code += card.deck;
    code += '-';
    code += card.suit;
    code += '-';
    code += std::to_string(card.rank);
    return code;
}

std::optional<CardCode> ParseDealt(std::string_view code) {
    // Leaves 5 or 6 characters, so the fixed places read below exist and the rank has one or two
    // characters.
    if (code.size() < kRankAt + 1 || code.size() > kRankAt + 2) return std::nullopt;
    if (code[kSuitAt - 1] != '-' || code[kRankAt - 1] != '-') return std::nullopt;
    const char deck = code[kDeckAt];
    if (deck != '1' && deck != '2') return std::nullopt;
    const char suit = code[kSuitAt];
    if (!SuitOrder(suit)) return std::nullopt;
    const std::string_view digits = code.substr(kRankAt);
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    int rank = 0;
    // from_chars skips no leading space, takes no plus sign and stops at the first character it
    // cannot use; the test of end then refuses "5 ".
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    const bool rankFits =
        suit == kJokerLetter ? rank == kJokerRank : rank >= kLowestRank && rank <= kHighestRank;
    if (!rankFits) return std::nullopt;
    return CardCode{deck, suit, rank};
}

bool ReadsAsJoker(std::string_view code) {
    return code.find(kJokerLetter) != std::string_view::npos;
}

char ReadSuitLetter(std::string_view code) {
    // The order of this list decides, not the place in the code: "1-k-f" reads as f although k
    // stands first.
    for (const char letter : {'f', 'k', 'c'}) {
        if (code.find(letter) != std::string_view::npos) return letter;
    }
    return 'l';
}

int ReadRank(std::string_view code) {
    if (code.size() <= kRankAt) throw std::invalid_argument("card code has no rank");
    const std::string_view digits = code.substr(kRankAt);
    std::int32_t rank = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
    // A number too big for 32 bits sets error too, so 99999999999 counts as not a number rather
    // than as out of range.
    if (error != std::errc{} || end != digits.data() + digits.size())
        throw std::invalid_argument("card rank is not a number");
    // A rank outside the decks has no picture and would read as an ace-high in runs.
    if (rank < kLowestRank || rank > kHighestRank)
        throw std::invalid_argument("card rank out of range");
    return rank;
}

}  // namespace corvanta::cards
