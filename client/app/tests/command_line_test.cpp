/*
 * Runs the built client binary as a separate process and judges it by exit status, standard output
 * and standard error. The fixture gives each test a fresh folder. Start runs the binary through
 * the shell with its data folder and both output files in there, then returns an Outcome. The
 * tests check the help text against the option lists the program itself uses, and the status and
 * message of starts that must fail.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/client_options.hpp"
#include "engine/gfx/app/app.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// A status of -1 means there was no normal exit to take a code from.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// text check.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The client binary as a player starts it, with no display to be found.
class ClientCommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so a build without the binary
        // reports a skip and not a failure.
        if (!fs::exists(CORVANTA_CLIENT_BINARY)) GTEST_SKIP() << "client binary not built";
        // The process id keeps runs of the suite from other checkouts apart.
        folder = fs::temp_directory_path() /
                 ("corvanta-cli-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder of the same name may remain from a run that was cut
        // short.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // args goes into the shell command unquoted, so the shell splits it into words: "--headless
    // --run-for 1" arrives as three arguments. system returns once the command has ended, so both
    // files are complete when they are read.
    Outcome Start(const std::string& args) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                    std::string(CORVANTA_CLIENT_BINARY) + " --data-dir " +
                                    (folder / "data").string() + " --mute " + args + " >" +
                                    (folder / "out").string() + " 2>" + (folder / "err").string();
        const int raw = std::system(command.c_str());
        // system gives a wait status, not an exit code, so 2 can only be compared after
        // WEXITSTATUS has taken it out.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(folder / "out"),
                ReadAll(folder / "err")};
    }

    fs::path folder;
};

TEST_F(ClientCommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
    const Outcome run = Start("--help");
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines;
    std::istringstream text(run.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "usage: corvanta [OPTION]...");
    std::vector<engine::Option> options = engine::gfx::RunnerOptions();
    options.insert(options.end(), ClientOptions().begin(), ClientOptions().end());
    for (const engine::Option& option : options) {
        // The space after the name stops an option from matching a longer one that begins the same
        // way. Exactly one match means the option is neither missing nor listed twice.
        int found = 0;
        for (const std::string& line : lines)
            found +=
                line.starts_with("  --" + option.name + " ") && line.find(option.help) != line.npos;
        EXPECT_EQ(found, 1) << option.name;
    }
    // Starts after the usage line. A help text that wrapped onto a second line would fail here.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with("  --")) << lines[i];
}

TEST_F(ClientCommandLine, BadOptionsAndFailedStartsSayWhyAndWriteNoScreenshot) {
    struct Case {
        std::string args;
        int status;
        std::string error;
    };
    // Status 2 stands for bad options or settings, and 1 for a start without a display.
    const Case cases[] = {
        {"--headles", 2, "unknown option --headles"},
        {"--headless --run-for", 2, "--run-for needs a value (SECONDS)"},
        {"--headless --screenshot", 2, "--screenshot needs a value (FILE.png)"},
        {"--headless --renderer gpu", 2, "--renderer takes auto, accelerated or software"},
        {"--headless stray", 2, "unexpected argument 'stray'"},
        // A start that fails on its settings, after the options were fine.
        {"--headless --run-for 1 --_server 4", 2, "_server names no address of _server_urls"},
        // No display and no --headless: one line, and no window driver that shows nothing.
        {"--run-for 1", 1, "no display to open a window on"},
    };
    for (const Case& c : cases) {
        const fs::path shot = folder / "shot.png";
        SCOPED_TRACE(c.args);
        // Since --screenshot follows the row's own words, a row ending in --run-for is followed by
        // another option, which must not be taken as its value. The rows can share one path
        // because no run may create the file.
        const Outcome run = Start(c.args + " --screenshot " + shot.string());
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(shot));
    }
}

TEST_F(ClientCommandLine, WithNoDisplayTheClientSaysSoInOneLine) {
    const Outcome run = Start("--run-for 1");
    EXPECT_EQ(run.status, 1);
    // Counts line ends, so a further line from a library would fail the test as well.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace corvanta
