// Writes the settings screen for a guest and a signed-in player under <build>/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/services/settings/setting_ui.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "fake_settings_host.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// Builds one headless scene with a lobby background and a single settings component, then reuses
// them for two pictures. Each pass puts the session kind into the fake host, opens the screen,
// steps the scene, captures a PNG and closes the screen again. The state is set before each
// opening.
TEST(SettingsScreenshots, GuestAndSignedInPlayer) {
    engine::gfx::HeadlessScene scene;
    ASSERT_TRUE(scene.graphics().ok());
    art::AddGeneratedArt(scene.graphics().pictures(), art::GenerateArt());
    ui::LobbyBackground(scene.root(), scene.graphics().pictures());
    fs::create_directories(CORVANTA_SCREENSHOT_DIR);
    FakeSettingsHost host{scene.graphics().pictures()};
    SettingUI& screen = scene.root().AddChild("SettingUI").AddComponent<SettingUI>(host);
    struct Shot {
        GameSession session;
        const char* file;
    };
    for (const Shot shot : {Shot{GameSession::guest, "settings-guest.png"},
                            Shot{GameSession::google, "settings-google.png"}}) {
        host.state_.currentState = UIState::Dashboard;
        host.state_.game_session = shot.session;
        screen.InitSetting();
        // Twenty steps of 1/30 s advance the scene by about 0.67 s before the capture.
        scene.Step(20, 1.0 / 30);
        const fs::path file = fs::path(CORVANTA_SCREENSHOT_DIR) / shot.file;
        // A failed capture ends the test here, so a picture still to come is not written.
        ASSERT_TRUE(scene.graphics().Capture(file));
        screen.OnSettingBtnClick("close");
        scene.Step(20, 1.0 / 30);
    }
}

}  // namespace
}  // namespace corvanta
