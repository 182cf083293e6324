#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "server/rules/card.hpp"

namespace corvanta::server {

// Cards from their codes separated by blanks, as the rule tables write them.
inline std::vector<Card> Cards(const std::string& codes) {
    std::vector<Card> cards;
    std::istringstream in(codes);
    std::string code;
    while (in >> code) cards.push_back(ParseCard(code).value());
    return cards;
}

}  // namespace corvanta::server
