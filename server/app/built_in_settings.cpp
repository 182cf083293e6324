/*
 * Holds the server's default settings as JSON text and hands them out as a parsed object. The text
 * is a raw string literal, so its quotes need no escaping. It is parsed at run time: an edit that
 * breaks the JSON still compiles and shows up as an exception from BuiltInSettings.
 */
#include "server/app/built_in_settings.hpp"

namespace corvanta::server {

namespace {

// The same text as settings/dev.json (a test holds them equal).
constexpr const char* kBuiltIn = R"json({
  "address": "127.0.0.1",
  "port": 8642,
  "publicHost": "127.0.0.1",
  "encryption": true,
  "cipherFile": "",
  "certificateFile": "",
  "privateKeyFile": "",
  "dataDir": "",
  "robots": true,
  "accounts": {
    "startingChips": 5000,
    "wheelPrizes": [500, 1000, 2500, 1500, 1400, 200, 500, 1200],
    "dayBonusStep": 100,
    "xpForWin": 40,
    "xpForGame": 10
  },
  "timings": {
    "turnSeconds": 30,
    "turnGraceMs": 2500,
    "roundStartSeconds": 5,
    "gatherMs": 2000,
    "dealMs": 2500,
    "nextRoundSeconds": 5,
    "nextGameSeconds": 15,
    "robotFillMs": 6000,
    "robotThinkMinMs": 1000,
    "robotThinkMaxMs": 3000,
    "lives": 3,
    "deckRebuilds": 3,
    "houseFeePercent": 0
  },
  "tables": [
    {"id": "classic-100", "bv": 100, "level": 1, "target": 0, "txt": "Quick"},
    {"id": "classic-500", "bv": 500, "level": 1, "target": 100, "txt": "100 Points"},
    {"id": "classic-1000", "bv": 1000, "level": 2, "target": 200, "txt": "200 Points"},
    {"id": "classic-5000", "bv": 5000, "level": 4, "target": 200, "txt": "200 Points"},
    {"id": "classic-10000", "bv": 10000, "level": 6, "target": 300, "txt": "300 Points"},
    {"id": "classic-50000", "bv": 50000, "level": 10, "target": 300, "txt": "300 Points"}
  ],
  "privateBootValues": [100, 500, 1000, 5000],
  "privateTargets": [0, 100, 200, 300],
  "rateLimit": {"perSecond": 20, "burst": 40},
  "maxFrameBytes": 65536,
  "config": {}
})json";

}  // namespace

// Parses afresh on each call, so a caller can change the object it gets without affecting the next
// caller. Only the JSON syntax is checked here, not key names, types or ranges.
nlohmann::json BuiltInSettings() {
    return nlohmann::json::parse(kBuiltIn);
}

}  // namespace corvanta::server
