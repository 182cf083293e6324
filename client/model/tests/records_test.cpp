/*
 * Pins down how the record types are built from server JSON: which key feeds which field, which
 * default stands in for a missing key, and which odd inputs are tolerated. The player, config,
 * table and service records are each parsed from small inline objects and compared field by field.
 * Config tests pass the current time in as an argument, so their date defaults can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "client/model/records/config.hpp"
#include "client/model/records/feedbacks.hpp"
#include "client/model/records/game_table.hpp"
#include "client/model/records/player_detail.hpp"
#include "client/model/records/table_details.hpp"

namespace corvanta {
namespace {

using std::chrono::hours;

// A fixed instant replaces the real clock, which keeps the maintenance date checks repeatable.
const DateTime kNow = ParseDateTime("2026-03-01T12:00:00Z");

// A default-constructed record and one parsed from an empty login reply are two different starting
// states. The seat index si, for example, is -1 in the first and 0 in the second, so code that
// tests for "no seat" depends on which way the record was made.
TEST(PlayerDetailRecord, EmptyRecordAndLoginDefaultsDiffer) {
    const PlayerDetail empty;
    const PlayerDetail fromLogin = PlayerDetail::FromJson(Json::object());
    EXPECT_EQ(empty.userName, "");
    EXPECT_EQ(fromLogin.userName, "guest");
    EXPECT_EQ(empty.si, -1);
    EXPECT_EQ(fromLogin.si, 0);
    EXPECT_EQ(empty.profileUrl, "-1");
    EXPECT_EQ(fromLogin.profileUrl, "-1");
    EXPECT_EQ(empty.collect2xBonusProb, 0);
    EXPECT_EQ(fromLogin.collect2xBonusProb, 50);
    EXPECT_TRUE(fromLogin.ad);
    // With no "adV" object in the reply the panel still gets its own defaults instead of zeros.
    EXPECT_EQ(fromLogin.adsPanel.settings, 30);
    EXPECT_EQ(fromLogin.adsPanel.WR, 70);
}

TEST(PlayerDetailRecord, LoginReplyFieldsLand) {
    const auto p = PlayerDetail::FromJson(Json::parse(R"({
      "un": "Mira", "ue": "m@x", "chips": 1500.5, "_id": "u1", "fid": "f", "gid": "g", "aid": "a",
      "lvc": 3, "ulp": 40, "tlp": 100, "pp": "5", "thp": 9, "hpw": 4, "iOnly": true, "ad": false,
      "referralCode": "R1", "friendRequestCount": 2, "adV": {"settings": 10, "WI": 5}
    })"));
    EXPECT_EQ(p.userName, "Mira");
    EXPECT_EQ(p.useremail, "m@x");
    EXPECT_DOUBLE_EQ(p.userCoins, 1500.5);
    EXPECT_EQ(p.id_, "u1");
    // Joining the three ids checks them in one comparison; two swapped keys would change the order
    // of the letters in "fga".
    EXPECT_EQ(p.facebook_id + p.google_id + p.apple_id, "fga");
    EXPECT_EQ(p.lvc, 3);
    EXPECT_EQ(p.ulp, 40);
    EXPECT_EQ(p.tlp, 100);
    EXPECT_EQ(p.profileUrl, "5");
    EXPECT_EQ(p.total_hands_played, 9);
    EXPECT_EQ(p.total_hands_won, 4);
    EXPECT_TRUE(p.iOnly);
    EXPECT_FALSE(p.ad);
    EXPECT_EQ(p.myReferral, "R1");
    EXPECT_EQ(p.friendRequestCount, 2);
    EXPECT_EQ(p.adsPanel.settings, 10);
    EXPECT_EQ(p.adsPanel.WI, 5);
    EXPECT_EQ(p.adsPanel.leaderboard, 30);  // missing inside "adV" keeps its default
}

TEST(PlayerDetailRecord, TutorialFlagIsReadAsInteger) {
    struct Case {
        const char* json;
        bool expected;
    };
    // Only a value that reads as the integer 1 sets the flag. The literal true is not an integer,
    // so it reads as 0 and gives false, and 2 does not count as true either.
    const Case cases[] = {
        {R"({"isTutorial": "1"})", true},
        {R"({"isTutorial": 1})", true},
        {R"({"isTutorial": true})", false},
        {R"({"isTutorial": 2})", false},
        {"{}", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerDetail::FromJson(Json::parse(c.json)).isTutorial, c.expected) << c.json;
    }
}

TEST(PlayerDetailRecord, ShortUsername) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Eight characters still fit. A ninth makes the name shrink to its first seven plus a dot, so
    // "Abcdefghi" becomes "Abcdefg." and the result is again eight long.
    const Case cases[] = {
        {"", ""},
        {"Abcdefgh", "Abcdefgh"},
        {"Abcdefghi", "Abcdefg."},
        {"ÄÖÜäöüßéx", "ÄÖÜäöüß."},  // characters, not bytes
    };
    for (const auto& c : cases) {
        PlayerDetail p;
        p.userName = c.name;
        EXPECT_EQ(p.getShortUsername(), c.expected) << c.name;
    }
}

TEST(PlayerDetailRecord, RoundPointsReplaceAsWhole) {
    PlayerDetail p;
    // An unreadable element becomes 0 but keeps its place, so later points do not move to another
    // round.
    p.updateRoundPoints(Json::parse(R"([10, "20", "x"])"));
    EXPECT_EQ(p.RoundPoints, (std::vector<std::int32_t>{10, 20, 0}));
    // A null value clears the list; the points of the earlier call must not survive.
    p.updateRoundPoints(Json());
    EXPECT_TRUE(p.RoundPoints.empty());
}

TEST(ConfigRecord, DefaultsForAnEmptyConfig) {
    // The pair {12, 7} supplies the defaults of GAV and GIV, and kNow those of the two maintenance
    // dates. The "config" object is present but empty, so the values checked below come from
    // defaults.
    const Config c = Config::FromJson(Json::parse(R"({"config": {}})"), {12, 7}, kNow);
    EXPECT_EQ(c.proto, "http");
    EXPECT_EQ(c.STT, 30);
    EXPECT_EQ(c.RST, 5);
    EXPECT_EQ(c.GAV, 12);
    EXPECT_EQ(c.GIV, 7);
    EXPECT_EQ(c.NRT, 5);
    EXPECT_EQ(c.winnerDeclare, 15);
    EXPECT_EQ(c.CTRVP, 10);
    EXPECT_TRUE(c.isRoundOnlyAdmob && c.isWdOnlyAdmob && c.nativeAds && c.openAppAds);
    EXPECT_FALSE(c.MM || c.MMSFLAG || c.FRONTEND_LOG || c.AFDNV);
    EXPECT_EQ(c.MMSD, kNow);
    EXPECT_EQ(c.MMED, kNow);
    EXPECT_EQ(c.MMMSG, "We are under maintanance!");
    EXPECT_EQ(c.DAILY_BONUS.size(), 8u);
    EXPECT_EQ(c.facebookPermissions, (std::vector<std::string>{"public_profile", "email"}));
}

TEST(ConfigRecord, ConnectionKeysAtTopLevelOthersInConfig) {
    // STT appears at both levels on purpose: the 99 outside "config" must be ignored and the 20
    // inside it used. Host, port and proto are read the other way round, from the top level.
    const Config c = Config::FromJson(Json::parse(R"({
      "host": "127.0.0.1", "port": 8642, "proto": "https", "STT": 99,
      "config": {"STT": 20, "FRONTEND_LOG": 1, "MM": true, "MMSD": "2026-03-01T13:00:00Z",
                 "PRIVATE_BV": [200, "300"], "DAILY_BONUS": [], "facebookPermissions": ["a"]}
    })"),
                                      {1, 1}, kNow);
    EXPECT_EQ(c.host, "127.0.0.1");
    // The port arrives as a number but is kept as text.
    EXPECT_EQ(c.port, "8642");
    EXPECT_EQ(c.proto, "https");
    EXPECT_EQ(c.STT, 20);
    EXPECT_TRUE(c.FRONTEND_LOG);
    EXPECT_TRUE(c.MM);
    EXPECT_EQ(c.MMSD, kNow + hours(1));
    // Numbers and numeric texts may be mixed within one array.
    EXPECT_EQ(c.PRIVATE_BV, (std::vector<double>{200, 300}));
    EXPECT_EQ(c.DAILY_BONUS.size(), 8u);  // empty array keeps the default prizes
    EXPECT_EQ(c.facebookPermissions, std::vector<std::string>{"a"});
}

TEST(ConfigRecord, FrontendLogIsOnOnlyForOne) {
    // As with the tutorial flag, the value goes through an integer reading: 1 and "1" switch
    // logging on, 2 and the literal true do not.
    for (const auto& [value, expected] :
         std::vector<std::pair<Json, bool>>{{1, true}, {"1", true}, {2, false}, {true, false}}) {
        Json reply{{"config", {{"FRONTEND_LOG", value}}}};
        EXPECT_EQ(Config::FromJson(reply, {}, kNow).FRONTEND_LOG, expected) << value;
    }
}

TEST(ConfigRecord, ApplicableNeedsConfigObject) {
    EXPECT_TRUE(Config::IsApplicable(Json::parse(R"({"config": {}})")));
    EXPECT_FALSE(Config::IsApplicable(Json::parse(R"({"host": "h"})")));
    // The key alone is not enough; its value must itself be an object.
    EXPECT_FALSE(Config::IsApplicable(Json::parse(R"({"config": 3})")));
    EXPECT_FALSE(Config::IsApplicable(Json::parse("[1]")));
}

TEST(ConfigRecord, MaintenanceUpdateKeepsFlagsWhenAbsent) {
    Config c;
    // The first call sets both flags and a message, so the second can show what survives an update
    // that omits them.
    c.updateMMConfig(Json::parse(R"({"MM": true, "MMSFLAG": true, "MMMSG": "back soon"})"), kNow);
    // The two flags keep their earlier values, but the message and the dates do not: the missing
    // MMMSG returns to the default text, the missing MMSD becomes the time passed in, and the
    // unreadable MMED becomes the earliest date.
    c.updateMMConfig(Json::parse(R"({"MMED": "garbage"})"), kNow);
    EXPECT_TRUE(c.MM);
    EXPECT_TRUE(c.MMSFLAG);
    EXPECT_EQ(c.MMSD, kNow);
    EXPECT_EQ(c.MMED, EarliestDate());
    EXPECT_EQ(c.MMMSG, "We are under maintanance!");
}

TEST(TableRecords, GameTableAndTableListDefaults) {
    const GameTable t = GameTable::FromJson(Json::parse(R"({"_ip": "1", "bv": 50})"));
    EXPECT_EQ(t.round, 1);
    EXPECT_EQ(t.ms, 2);
    EXPECT_EQ(t.txt, "Quick");
    EXPECT_DOUBLE_EQ(t.bv, 50);
    EXPECT_TRUE(t.isPrivate_);
    // The private mark follows the same integer rule, so "1" sets it and the literal true does
    // not.
    EXPECT_FALSE(GameTable::FromJson(Json::parse(R"({"_ip": true})")).isPrivate_);

    // The unknown key "extra" is ignored, and the empty object still yields an entry filled with
    // defaults, so list positions match the server's array.
    const auto list = TableDetails::ListFromJson(Json::parse(
        R"([{"_id": "a", "bv": 100, "lvc": 2, "target": 101, "txt": "Pro", "extra": 1}, {}])"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id_, "a");
    EXPECT_EQ(list[0].bv, 100);
    EXPECT_EQ(list[0].txt, "Pro");
    EXPECT_EQ(list[1].bv, 0);
    // A reply that is not an array gives an empty list instead of an error.
    EXPECT_TRUE(TableDetails::ListFromJson(Json::object()).empty());
}

TEST(ServiceRecords, MoreGamesBundleNameNeedsExactlyOneEquals) {
    struct Case {
        const char* link;
        const char* url;
        const char* bundle;
    };
    // In the raw strings the backslashes are real characters, and the reader must drop them. The
    // bundle name is what follows the single equals sign; "x?id=a&ref=b" has two and "plain" has
    // none, so both give an empty name.
    const Case cases[] = {
        {R"(https:\/\/store\/details?id=com.a.b)", "https://store/details?id=com.a.b", "com.a.b"},
        {"x?id=a&ref=b", "x?id=a&ref=b", ""},
        {"plain", "plain", ""},
    };
    for (const auto& c : cases) {
        const auto g = MoreGames::FromJson(Json{{"link", c.link}, {"icon", R"(a\b)"}});
        EXPECT_EQ(g.AppUrl, c.url);
        EXPECT_EQ(g.bundleName, c.bundle);
        EXPECT_EQ(g.AppIconUrl, "ab");
    }
    const auto f =
        Feedbacks::FromJson(Json::parse(R"({"message": "hi", "cd": "x", "me": "true"})"));
    // The text "true" is accepted here as well as the literal, but no other text, as "yes" shows.
    EXPECT_TRUE(f.me);
    EXPECT_TRUE(Feedbacks::FromJson(Json::parse(R"({"me": true})")).me);
    EXPECT_FALSE(Feedbacks::FromJson(Json::parse(R"({"me": "yes"})")).me);
}

}  // namespace
}  // namespace corvanta
