#pragma once

#include <cstdint>
#include <string>

#include "client/model/json/field_readers.hpp"

namespace corvanta {

// The table the player sits at, rebuilt from every "GT" snapshot.
struct GameTable {
    std::string id_;  // "_id"
    std::int32_t round = 1;
    std::int32_t ms = 2;
    std::int32_t target = 0;
    std::string txt = "Quick";
    std::string joinCode;
    double bv = 0;
    double potValue = 0;
    std::int32_t isFirstTurn = 0;
    bool isPrivate_ = false;  // "_ip"

    static GameTable FromJson(const Json& data);
};

}  // namespace corvanta
