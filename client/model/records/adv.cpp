/*
 * Fills the record by passing each member's own initial value as the reader's fallback, so the
 * defaults live in the struct alone: {"WR": "80"} gives WR 80 and leaves WI at 50, while a present
 * value that does not parse gives 0.
 */
#include "client/model/records/adv.hpp"

namespace corvanta {

Adv Adv::FromJson(const Json& adV) {
    Adv a;
    a.settings = INT_ParseAndGetValue(adV, "settings", a.settings);
    a.leaderboard = INT_ParseAndGetValue(adV, "leaderboard", a.leaderboard);
    a.buddies = INT_ParseAndGetValue(adV, "buddies", a.buddies);
    a.profile = INT_ParseAndGetValue(adV, "profile", a.profile);
    a.moregames = INT_ParseAndGetValue(adV, "moregames", a.moregames);
    a.rules = INT_ParseAndGetValue(adV, "rules", a.rules);
    a.WR = INT_ParseAndGetValue(adV, "WR", a.WR);
    a.WI = INT_ParseAndGetValue(adV, "WI", a.WI);
    a.LTR = INT_ParseAndGetValue(adV, "LTR", a.LTR);
    a.LTI = INT_ParseAndGetValue(adV, "LTI", a.LTI);
    return a;
}

}  // namespace corvanta
