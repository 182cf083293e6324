/*
 * Checks how Settings layers its values and which input it refuses. Defaults given to the
 * constructor are overridden by a settings file named on the command line, and both by the command
 * line itself. The parsing tests hand an argument list to MergeCommandLine through Parse, then
 * read the values back with the typed getters or compare the error text. The last test goes
 * through ApplyLogSettings, which changes the logging of the whole process and so has to be undone
 * at the end.
 */
#include "engine/core/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/tests/label_name.hpp"
#include "files/testing/temp_dir.hpp"

namespace engine {
namespace {

// The order matters to the usage test, which expects the lines in this order. headless takes no
// value: it is given bare on the command line and then reads as true.
const std::vector<Option> kOptions = {{"settings", "FILE", "read this settings file"},
                                      {"data-dir", "DIR", "keep data here"},
                                      {"run-for", "SECONDS", "stop after this long"},
                                      {"headless", "", "no window"},
                                      {"v", "VALUE", "a value"}};

// Puts a program name in front, because the first argument is by convention the program and is not
// parsed as an option. args is a copy, so the caller's list stays as it was.
bool Parse(Settings& settings, std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "corvanta");
    return settings.MergeCommandLine(static_cast<int>(args.size()), args.data(), kOptions, error);
}

TEST(Settings, CommandLineOverridesFileOverridesDefaults) {
    files::testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    std::ofstream(file) << R"({"server": "file.example", "port": 3000, "encrypt": true})";

    // port is set in all three layers (1, then 3000, then 4000), encrypt only in the file and
    // volume only here, so each layer shows both what it overrides and what it lets through.
    Settings settings(nlohmann::json{{"server", "default.example"}, {"port", 1}, {"volume", 0.5}});
    std::string error;
    ASSERT_TRUE(Parse(settings,
                      {"--port", "4000", "--settings", file.c_str(), "--headless", "--data-dir",
                       "/tmp/x", "--server=cli.example"},
                      error))
        << error;
    EXPECT_EQ(settings.GetString("server"), "cli.example");
    // Set in no layer, so the caller's fallback is returned.
    EXPECT_EQ(settings.GetString("proto", "ws"), "ws");
    EXPECT_EQ(settings.GetInt("port"), 4000);  // given before --settings, still wins
    EXPECT_TRUE(settings.GetBool("encrypt"));
    EXPECT_TRUE(settings.GetBool("headless"));
    EXPECT_EQ(settings.GetString("data-dir"), "/tmp/x");
    EXPECT_DOUBLE_EQ(settings.GetDouble("volume"), 0.5);
}

// One text and what each getter makes of it. A -7 stands for the fallback, meaning that the text
// was refused as that type: "0.25" is no integer but is a double.
struct TypedCase {
    const char* label;  // the text given on the command line
    long long asInt;
    double asDouble;
    bool asBool;
};

class TypedGetters : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedGetters, ConvertCommandLineText) {
    const TypedCase& c = GetParam();
    Settings settings;
    std::string error;
    ASSERT_TRUE(Parse(settings, {"--v", c.label}, error));
    // No case uses -7 as its text, so the fallback cannot be mistaken for a converted value. For
    // GetBool the fallback is false, so there a refused text and one read as false look the same.
    EXPECT_EQ(settings.GetInt("v", -7), c.asInt) << c.label;
    EXPECT_DOUBLE_EQ(settings.GetDouble("v", -7), c.asDouble) << c.label;
    EXPECT_EQ(settings.GetBool("v", false), c.asBool) << c.label;
}

// "12abc" must be refused as a whole and not read as 12, and "-3" must be taken as the value of
// --v in spite of its leading dash.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedGetters,
    ::testing::Values(TypedCase{"42", 42, 42, false}, TypedCase{"0.25", -7, 0.25, false},
                      TypedCase{"true", -7, -7, true}, TypedCase{"1", 1, 1, true},
                      TypedCase{"12abc", -7, -7, false}, TypedCase{"-3", -3, -3, false}),
    testing::LabelName());

TEST(Settings, ReportsBadInputNamingIt) {
    files::testing::TempDir dir;
    const auto broken = dir.path() / "broken.json";
    std::ofstream(broken) << "{ not json";
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // The texts are compared in full because they have to name the culprit. An option after
    // --run-for is not swallowed as its value, and --colour=red is reported without the part after
    // the equals sign.
    for (const Case& c : {
             Case{{"stray"}, "unexpected argument 'stray'"},
             Case{{"--settings"}, "--settings needs a value (FILE)"},
             Case{{"--settings", "/no/such/file.json"},
                  "cannot read settings file /no/such/file.json"},
             Case{{"--settings", broken.c_str()},
                  "settings file " + broken.string() + " is not a JSON object"},
             Case{{"--headles"}, "unknown option --headles"},
             Case{{"--run-for", "3", "--colour=red"}, "unknown option --colour"},
             Case{{"--run-for"}, "--run-for needs a value (SECONDS)"},
             Case{{"--run-for", "--headless"}, "--run-for needs a value (SECONDS)"},
             Case{{"--port"}, "--port needs a value (VALUE)"},
         }) {
        // The default makes port a known key, so the last case gets as far as the missing value
        // instead of ending as an unknown option.
        Settings settings(nlohmann::json{{"port", 1}});
        std::string error;
        EXPECT_FALSE(Parse(settings, c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Settings, KeysOfTheSettingsFileAreOptionsToo) {
    files::testing::TempDir dir;
    const auto file = dir.path() / "settings.json";
    std::ofstream(file) << R"({"theme": "dark"})";
    Settings settings;
    std::string error;
    // theme is in neither kOptions nor the defaults and becomes known only through the file. It
    // stands before --settings, so the file has to be read before the option is judged.
    ASSERT_TRUE(Parse(settings, {"--theme", "light", "--settings", file.c_str()}, error)) << error;
    EXPECT_EQ(settings.GetString("theme"), "light");
}

TEST(Settings, UsageListsEveryOptionAndKeyOnALineOfItsOwn) {
    // v is both an option and a key and must be listed once, with its text from kOptions. port is
    // only a key and gets the general line at the end.
    const Settings settings(nlohmann::json{{"port", 1}, {"v", 2}});
    const std::string usage = settings.Usage("corvanta", kOptions);
    // The descriptions line up two spaces after the longest entry, "--run-for SECONDS".
    EXPECT_EQ(usage,
              "usage: corvanta [OPTION]...\n"
              "  --settings FILE    read this settings file\n"
              "  --data-dir DIR     keep data here\n"
              "  --run-for SECONDS  stop after this long\n"
              "  --headless         no window\n"
              "  --v VALUE          a value\n"
              "  --port VALUE       a key of the settings file\n");
}

TEST(Settings, LogSettingsPickLevelAndFile) {
    files::testing::TempDir dir;
    const auto logFile = dir.path() / "client.log";
    Settings settings;
    std::string error;
    // Not the name of a level, so applying it has to fail.
    settings.Set("log-level", "loud");
    EXPECT_FALSE(ApplyLogSettings(settings, error));
    settings.Set("log-level", "warn");
    settings.Set("log-file", logFile.string());
    ASSERT_TRUE(ApplyLogSettings(settings, error)) << error;
    LogInfo("below the level");
    LogWarn("kept");
    // Closing the log makes sure the lines are in the file before it is read back below.
    CloseLogFile();
    // The level holds for the whole process, so it is set back for the tests that run after this
    // one.
    SetLogLevel(LogLevel::Info);

    std::ifstream in(logFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[warn] kept\n");

    // The folders do not exist and are not created for a log file, so it cannot be opened and the
    // call reports failure.
    settings.Set("log-file", (dir.path() / "no" / "such" / "dir.log").string());
    EXPECT_FALSE(ApplyLogSettings(settings, error));
}

}  // namespace
}  // namespace engine
