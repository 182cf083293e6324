/*
 * Rebuilds the table record from a snapshot, starting from a fresh one, so nothing carries over
 * from the previous table and isFirstTurn, which is not read here, returns to 0.
 */
#include "client/model/records/game_table.hpp"

namespace corvanta {

GameTable GameTable::FromJson(const Json& data) {
    GameTable t;
    t.id_ = STRING_ParseAndGetValue(data, "_id");
    // These fallbacks repeat the struct's initial values; change both together.
    t.round = INT_ParseAndGetValue(data, "round", 1);
    t.ms = INT_ParseAndGetValue(data, "ms", 2);
    t.target = INT_ParseAndGetValue(data, "target", 0);
    t.txt = STRING_ParseAndGetValue(data, "txt", "Quick");
    t.joinCode = STRING_ParseAndGetValue(data, "joinCode");
    t.bv = DOUBLE_ParseAndGetValue(data, "bv", 0);
    t.potValue = DOUBLE_ParseAndGetValue(data, "potValue", 0);
    t.isPrivate_ = INT_ParseAndGetValue(data, "_ip", 0) == 1;
    return t;
}

}  // namespace corvanta
