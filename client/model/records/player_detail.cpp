/*
 * Builds a player from login data, replaces the round scores on their own, and shortens the name
 * for display. Members that FromJson does not read, such as the scores and the status, keep their
 * initial values until something else sets them.
 */
#include "client/model/records/player_detail.hpp"

namespace corvanta {

PlayerDetail PlayerDetail::FromJson(const Json& data) {
    PlayerDetail p;
    p.userName = STRING_ParseAndGetValue(data, "un", "guest");
    p.useremail = STRING_ParseAndGetValue(data, "ue");
    p.userCoins = DOUBLE_ParseAndGetValue(data, "chips", 0);
    p.id_ = STRING_ParseAndGetValue(data, "_id");
    p.facebook_id = STRING_ParseAndGetValue(data, "fid");
    p.apple_id = STRING_ParseAndGetValue(data, "aid");
    p.google_id = STRING_ParseAndGetValue(data, "gid");
    p.lvc = INT_ParseAndGetValue(data, "lvc", 0);
    p.ulp = INT_ParseAndGetValue(data, "ulp", 0);
    p.tlp = INT_ParseAndGetValue(data, "tlp", 0);
    p.si = 0;
    p.profileUrl = STRING_ParseAndGetValue(data, "pp", "-1");
    p.total_hands_played = INT_ParseAndGetValue(data, "thp", 0);
    p.total_hands_won = INT_ParseAndGetValue(data, "hpw", 0);
    // A missing key gives 50 here, though a record that never went through FromJson holds 0.
    p.collect2xBonusProb = INT_ParseAndGetValue(data, "collect2xBonusProb", 50);
    p.createTableByWatchAd = BOOL_ParseAndGetValue(data, "createTableByWatchAd", false);
    p.joinTableByWatchAd = BOOL_ParseAndGetValue(data, "joinTableByWatchAd", false);
    p.iOnly = BOOL_ParseAndGetValue(data, "iOnly", false);
    p.myReferral = STRING_ParseAndGetValue(data, "referralCode");
    // The key test guards the indexing, which on a const Json requires the key to exist; without
    // it the panel keeps the defaults of Adv.
    if (HasKey(data, "adV")) p.adsPanel = Adv::FromJson(data["adV"]);
    p.ad = BOOL_ParseAndGetValue(data, "ad", true);
    p.friendRequestCount = INT_ParseAndGetValue(data, "friendRequestCount", 0);
    p.addFriendsByAd = BOOL_ParseAndGetValue(data, "addFriendsByAd", false);
    p.isTutorial = INT_ParseAndGetValue(data, "isTutorial", 0) == 1;
    return p;
}

// Replaces the whole list, so a value that is no array empties it. An element without any number
// in it adds 0 instead of being skipped, which keeps later rounds at their positions.
void PlayerDetail::updateRoundPoints(const Json& array) {
    std::vector<std::int32_t> points;
    if (array.is_array()) {
        for (const Json& element : array) {
            std::int32_t value = 0;
            ParseInt32(QuoteTrimmedText(element), value);
            points.push_back(value);
        }
    }
    RoundPoints = std::move(points);
}

std::string PlayerDetail::getShortUsername() const {
    // Counted in characters, not bytes, so a multi-byte name is never cut inside a character.
    std::size_t chars = 0;
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < userName.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
        if ((static_cast<unsigned char>(userName[i]) & 0xC0) == 0x80) continue;
        // Seven characters came before this byte, so it starts the eighth and the cut keeps
        // exactly seven.
        if (chars == 7) cut = i;
        ++chars;
    }
    // Up to eight characters stay whole: "Jonathan" is unchanged, while the nine of "Alexander"
    // become "Alexand.".
    if (chars <= 8) return userName;
    return userName.substr(0, cut) + ".";
}

}  // namespace corvanta
