#pragma once

#include <cstdint>

#include "client/model/json/field_readers.hpp"

namespace corvanta {

// Interstitial chances in percent, one per screen that may show an ad when it closes.
struct Adv {
    std::int32_t settings = 30;
    std::int32_t leaderboard = 30;
    std::int32_t buddies = 30;
    std::int32_t profile = 30;
    std::int32_t moregames = 30;
    std::int32_t rules = 30;
    std::int32_t WR = 70;
    std::int32_t WI = 50;
    std::int32_t LTR = 0;
    std::int32_t LTI = 0;

    // A key missing inside "adV" keeps its default.
    static Adv FromJson(const Json& adV);
};

}  // namespace corvanta
