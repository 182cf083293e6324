#include "client/table/cards/card.hpp"

#include <charconv>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace corvanta {
namespace {

constexpr std::size_t kRankOffset = 4;
constexpr std::int32_t kLowestRank = 1;
constexpr std::int32_t kHighestRank = 13;

CardType SuitOf(std::string_view code) {
    if (code.find('f') != std::string_view::npos) return CardType::f;
    if (code.find('k') != std::string_view::npos) return CardType::k;
    if (code.find('c') != std::string_view::npos) return CardType::c;
    return CardType::l;
}

std::int32_t RankOf(std::string_view code) {
    if (code.size() <= kRankOffset) throw std::invalid_argument("card code has no rank");
    const std::string_view digits = code.substr(kRankOffset);
    std::int32_t rank = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
    if (error != std::errc{} || end != digits.data() + digits.size())
        throw std::invalid_argument("card rank is not a number");
    // A rank outside the decks has no picture and would read as an ace-high in runs.
    if (rank < kLowestRank || rank > kHighestRank) throw std::invalid_argument("card rank out of range");
    return rank;
}

// The code comes from the server; keep a hostile one from forging log lines.
std::string Printable(std::string_view code) {
    constexpr std::size_t kMaxShown = 32;
    std::string shown;
    for (char ch : code.substr(0, kMaxShown)) shown += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
    if (code.size() > kMaxShown) shown += "...";
    return shown;
}

}  // namespace

CARD::CARD(std::string code) : card_name(std::move(code)) {
    if (card_name.find('j') != std::string::npos) {
        card_type = CardType::j;
        card_value = 0;
        return;
    }
    card_type = SuitOf(card_name);
    card_value = RankOf(card_name);
}

std::string CARD::card_sprite(int card_selection_index) const {
    const std::string folder = card_selection_index == 0 ? "Cards/" : "Cards1/";
    if (isJoker()) return folder + "j";
    return folder + card_name.substr(2);
}

CardRef MakeCard(std::string_view code) {
    try {
        return std::make_shared<CARD>(std::string(code));
    } catch (const std::invalid_argument& error) {
        engine::LogError("rejected card code \"" + Printable(code) + "\": " + error.what());
        return nullptr;
    }
}

}  // namespace corvanta
