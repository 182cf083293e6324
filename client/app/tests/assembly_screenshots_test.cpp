// Writes the tutorial's first steps over the dashboard and the waiting screen at the table as
// PNG files under <build>/screenshots/.
#include <filesystem>

#include "client/app/tests/assembled_scene.hpp"
#include "client/tutorial/tutorial_manager.hpp"

namespace corvanta::testing {
namespace {

namespace fs = std::filesystem;

class AssemblyScreenshots : public AssembledScene {
  protected:
    void Shoot(const std::string& name) {
        // Does nothing if the directory is already there, so every shot can call it whichever test
        // runs first.
        fs::create_directories(CORVANTA_SCREENSHOT_DIR);
        const fs::path file = fs::path(CORVANTA_SCREENSHOT_DIR) / ("app-" + name + ".png");
        // A failed ASSERT leaves only this helper, so the size check is skipped but the calling
        // test goes on to its next step.
        ASSERT_TRUE(graphics.Capture(file)) << file;
        // A file of 1000 bytes or fewer fails, which catches an empty or nearly empty picture.
        EXPECT_GT(fs::file_size(file), 1000u);
    }
};

TEST_F(AssemblyScreenshots, TutorialFirstStepsOverTheDashboard) {
    SignIn({{"isTutorial", 1}});
    Step(0.5);
    Shoot("tutorial-0-prompt");
    TutorialManager& manager = tutorial->manager();
    // Accepts the offer as the prompt's own button would, then lets three seconds of virtual time
    // pass before the next picture.
    manager.onAlertClick("start");
    Step(3.0);
    Shoot("tutorial-1-first-step");
    manager.OnPlayerAction("move");
    Step(3.0);
    Shoot("tutorial-2-second-step");
}

TEST_F(AssemblyScreenshots, WaitingForPlayersAtTheTable) {
    SignIn();
    const Json me = {{"_id", "me"},
                     {"si", 0},
                     {"s", ""},
                     {"inRound", ""},
                     {"ps", 0},
                     {"cards", Json::array()},
                     {"ui", {{"_id", "me"}, {"un", "Guest 42"}, {"si", 0}, {"pp", "4"}}}};
    // The second pass pushes the same table id with another seat count, so one session yields both
    // app-waiting-2.png and app-waiting-4.png, each with a single seated player.
    for (int seats : {2, 4}) {
        Push("GT", {{"_id", "t1"},
                    {"ms", seats},
                    {"bv", 100},
                    {"potValue", 0},
                    {"txt", "Quick"},
                    {"pi", Json::array({me})},
                    {"tst", ""},
                    {"tos", -1},
                    {"Timer", 0},
                    {"joinCode", ""},
                    {"ap", 1}});
        Step(1.5);
        Shoot("waiting-" + std::to_string(seats));
    }
}

}  // namespace
}  // namespace corvanta::testing
