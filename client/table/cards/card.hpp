#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/table/cards/card_type.hpp"

namespace corvanta {

// One card. The record is shared by the hand cell that shows it and by every list that
// classifies it, so an ace value rewritten by the validator is seen by all of them.
class CARD {
  public:
    // Throws std::invalid_argument when the code's rank is not a number from 1 to 13.
    explicit CARD(std::string code);

    bool isJoker() const { return card_type == CardType::j; }

    // Picture reference of the card's face in the given card style: "Cards/l-9", "Cards1/j".
    std::string card_sprite(int card_selection_index) const;

    std::string card_name;
    std::int32_t card_value = 0;
    CardType card_type = CardType::l;
    std::int32_t GROUP_N0 = 0;
    std::int32_t upOrder = 0;
    GroupType card_group_type = GroupType::None;
};

using CardRef = std::shared_ptr<CARD>;
using CardList = std::vector<CardRef>;

// Where codes enter the client: a malformed code is logged and gives no card (null).
CardRef MakeCard(std::string_view code);

}  // namespace corvanta
