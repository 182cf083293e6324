/*
 * Turns card codes into shared card records and gives each its picture reference. The constructor
 * does the parsing and throws on a bad rank; MakeCard is the wrapper that logs that exception and
 * returns null, so its callers must test the result before using it.
 */
#include "client/table/cards/card.hpp"

#include <stdexcept>

#include "cards/card_code.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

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
    // Jokers are settled first, since the suit and rank reads below apply only to ordinary cards.
    if (cards::ReadsAsJoker(card_name)) {
        card_type = CardType::j;
        card_value = cards::kJokerRank;
        return;
    }
    card_type = static_cast<CardType>(*cards::SuitOrder(cards::ReadSuitLetter(card_name)));
    card_value = cards::ReadRank(card_name);
}

std::string CARD::card_sprite(int card_selection_index) const {
    const std::string folder = card_selection_index == 0 ? "Cards/" : "Cards1/";
    if (isJoker()) return folder + cards::kJokerLetter;
    // Whatever precedes the suit letter is dropped, so codes that differ only there share one
    // picture.
    return folder + card_name.substr(cards::kSuitAt);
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
