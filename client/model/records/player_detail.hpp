/*
 * Holds what the client knows of one player: identity, balance, level, relation flags and ad
 * settings. A record starts with placeholder values; FromJson fills the account part, while round
 * scores come separately through updateRoundPoints.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/model/json/field_readers.hpp"
#include "client/model/records/adv.hpp"

namespace corvanta {

// A player: the signed-in one (`myProfile`) and every seated player.
struct PlayerDetail {
    std::string userName;
    std::string useremail;
    double userCoins = 0;
    std::string id_;  // "_id"
    std::string facebook_id;
    std::string apple_id;
    std::string google_id;
    std::int32_t lvc = 0;
    std::int32_t ulp = 0;
    std::int32_t tlp = 0;
    // Stays -1 until set; FromJson puts 0 here without reading any key.
    std::int32_t si = -1;
    std::int32_t timeoutCount = 0;
    // "-1" is also what FromJson stores when the data has no "pp", so it marks a player without a
    // picture address.
    std::string profileUrl = "-1";
    std::int32_t total_hands_played = 0;
    std::int32_t total_hands_won = 0;
    std::string status;
    std::vector<std::int32_t> RoundPoints;
    bool isBuddy = false;
    bool isBlocked = false;
    bool isRobo = false;
    std::int32_t collect2xBonusProb = 0;
    bool createTableByWatchAd = false;
    bool joinTableByWatchAd = false;
    bool iOnly = false;
    std::string myReferral;
    Adv adsPanel;
    bool ad = true;
    std::int32_t friendRequestCount = 0;
    bool addFriendsByAd = false;
    bool isTutorial = false;

    // From the login reply's "data"; `si` becomes 0, the relation flags stay false.
    static PlayerDetail FromJson(const Json& data);

    void updateRoundPoints(const Json& array);
    // Leaves `userName` as it is and returns a new string of at most eight characters, the closing
    // dot included.
    std::string getShortUsername() const;
};

}  // namespace corvanta
