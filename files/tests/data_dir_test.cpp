/*
 * Runs the same environment through UserDataDir and through the entry script, and expects one
 * folder from both. The variables are set in this process, and the shell started by popen inherits
 * them, so the overrides must be in place before either side is asked.
 */
#include "files/data_dir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "files/testing/env_override.hpp"

namespace files {
namespace {

// What `corvanta data-dir` prints in the current environment, without its newline.
std::string EntryScriptDataDir() {
    const std::string command = std::string("bash '") + CORVANTA_ENTRY_SCRIPT + "' data-dir";
    // pclose runs as the deleter on return and its exit status is dropped, so a failing script
    // shows up only as text that differs from the expected path.
    std::unique_ptr<FILE, int (*)(FILE*)> out(::popen(command.c_str(), "r"), ::pclose);
    if (!out) return "(could not run the entry script)";
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out.get())) text += buffer;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

struct XdgCase {
    const char* label;
    const char* xdgDataHome;  // null: unset
    const char* expected;
};

class DataDirRule : public ::testing::TestWithParam<XdgCase> {};

// The binaries and the entry script find the same folder, and only an absolute
// XDG_DATA_HOME counts.
TEST_P(DataDirRule, BinariesAndEntryScriptAgree) {
    const XdgCase& c = GetParam();
    testing::EnvOverride home("HOME", "/home/player");
    testing::EnvOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
    // Both sides are normalised because joined text may hold a doubled slash: /data//corvanta
    // compares equal to /data/corvanta only afterwards.
    EXPECT_EQ(UserDataDir().lexically_normal(), std::filesystem::path(c.expected)) << c.label;
    EXPECT_EQ(std::filesystem::path(EntryScriptDataDir()).lexically_normal(),
              std::filesystem::path(c.expected))
        << c.label;
}

// The label becomes part of the test's name, so it must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirRule,
    ::testing::Values(
        XdgCase{"Absolute", "/data", "/data/corvanta"},
        XdgCase{"AbsoluteWithTrailingSlash", "/data/", "/data/corvanta"},
        XdgCase{"RelativeIsIgnored", "relative/data", "/home/player/.local/share/corvanta"},
        XdgCase{"DotRelativeIsIgnored", "./data", "/home/player/.local/share/corvanta"},
        XdgCase{"EmptyIsIgnored", "", "/home/player/.local/share/corvanta"},
        XdgCase{"Unset", nullptr, "/home/player/.local/share/corvanta"}),
    [](const ::testing::TestParamInfo<XdgCase>& param) { return std::string(param.param.label); });

// XDG_DATA_HOME holds a usable path here, so the override has something to win against.
TEST(UserDataDir, AnOverrideWins) {
    testing::EnvOverride xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(UserDataDir("/override"), "/override");
}

}  // namespace
}  // namespace files
