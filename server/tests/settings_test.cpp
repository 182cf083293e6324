/*
 * Checks how JSON becomes ServerSettings: built-in values fill whatever the input leaves out,
 * unknown keys are collected by path, and wrong values raise a SettingsError that names the key.
 * The built-in settings are also compared with the development file, so a change to one has to be
 * made in the other.
 */
#include "server/app/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "server/app/built_in_settings.hpp"

namespace corvanta::server {
namespace {

std::vector<std::string> Ids(const ServerSettings& settings) {
    std::vector<std::string> ids;
    for (const auto& kind : settings.lobby.kinds) ids.push_back(kind.id);
    return ids;
}

TEST(SettingsTest, BuiltInDefaultsAreTheShippedDevelopmentSettings) {
    std::ifstream dev(CORVANTA_SERVER_DEV_SETTINGS);
    ASSERT_TRUE(dev.is_open());
    // Parsed values are compared, so spacing and key order in the file do not matter.
    EXPECT_EQ(BuiltInSettings(), nlohmann::json::parse(dev));
    const ServerSettings shipped = LoadSettings(CORVANTA_SERVER_DEV_SETTINGS);
    const ServerSettings none = SettingsFromJson(nlohmann::json::object());
    EXPECT_EQ(Ids(none), Ids(shipped));
    EXPECT_EQ(none.lobby.kinds.size(), 6u);
    EXPECT_EQ(none.port, shipped.port);
}

TEST(SettingsTest, AMissingKeyKeepsItsDefault) {
    // Defaults are filled in key by key, inside nested objects too: setting turnSeconds to 12
    // leaves roundStartSeconds at 5.
    const ServerSettings s = SettingsFromJson({{"port", 9001}, {"timings", {{"turnSeconds", 12}}}});
    EXPECT_EQ(s.port, 9001);
    EXPECT_EQ(s.lobby.timings.turnSeconds, 12);
    EXPECT_EQ(s.lobby.timings.roundStartSeconds, 5);
    EXPECT_EQ(s.accounts.startingChips, 5000);
    EXPECT_EQ(Ids(s).front(), "classic-100");
    EXPECT_EQ(s.lobby.kinds.front().label, "Quick");
}

TEST(SettingsTest, UnknownKeysAreNamed) {
    std::vector<std::string> unknown;
    // Unknown keys are reported, not refused. What lies under "config" is free, so "anything" is
    // not listed, and a table's key is named with its index. The additional braces around the
    // table make it a list of one object.
    SettingsFromJson({{"prot", 1},
                      {"timings", {{"turnSecond", 3}}},
                      {"config", {{"anything", 1}}},
                      {"tables", {{{"id", "t"}, {"bv", 100}, {"lvl", 2}}}}},
                     &unknown);
    EXPECT_EQ(unknown, (std::vector<std::string>{"prot", "tables[0].lvl", "timings.turnSecond"}));
}

TEST(SettingsTest, RefusalsNameWhatIsWrong) {
    struct Case {
        nlohmann::json json;
        std::string says;
    };
    // 70000 is above 65535, the highest port number. The other cases are an empty table list,
    // values of the wrong type and a table without its "id".
    const Case cases[] = {
        {{{"tables", nlohmann::json::array()}}, "the settings leave no table kind"},
        {{{"timings", {{"turnSeconds", "ten"}}}}, "\"timings.turnSeconds\""},
        {{{"port", 70000}}, "\"port\""},
        {{{"encryption", "yes"}}, "\"encryption\""},
        {{{"tables", {{{"id", "t"}, {"bv", "cheap"}}}}}, "\"tables[0].bv\""},
        {{{"tables", {{{"bv", 100}}}}}, "\"tables[0]\" needs an \"id\""},
    };
    for (const auto& c : cases) {
        try {
            SettingsFromJson(c.json);
            // Reaching this line means no exception came. An exception other than SettingsError is
            // not caught here and fails the test as well.
            ADD_FAILURE() << c.json.dump() << " was accepted";
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace corvanta::server
