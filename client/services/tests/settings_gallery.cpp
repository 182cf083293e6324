// The settings screen for a guest and a signed-in player, for the gallery.
#include <gtest/gtest.h>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/services/settings/setting_ui.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "fake_settings_host.hpp"

namespace corvanta {
namespace {

// Shoots the same screen object twice, once for each kind of sign-in. The art is added before the
// background and the screen, which take their pictures from that store.
TEST(SettingsGallery, GuestAndSignedInPlayer) {
    engine::gfx::HeadlessScene scene;
    ASSERT_TRUE(scene.graphics().ok());
    art::AddGeneratedArt(scene.graphics().pictures(), art::GenerateArt());
    ui::LobbyBackground(scene.root(), scene.graphics().pictures());
    FakeSettingsHost host{scene.graphics().pictures()};
    SettingUI& screen = scene.root().AddChild("SettingUI").AddComponent<SettingUI>(host);
    struct Shot {
        GameSession session;
        const char* file;
    };
    for (const Shot shot : {Shot{GameSession::guest, "settings-guest"},
                            Shot{GameSession::google, "settings-google"}}) {
        host.state_.currentState = UIState::Dashboard;
        // Must be set before InitSetting, which picks the visible rows by it.
        host.state_.game_session = shot.session;
        screen.InitSetting();
        // Twenty frames of 1/30 s are about 0.67 s, so the screen is fully open in the shot.
        scene.Step(20, 1.0 / 30);
        // A failed shot ends the test here, and the remaining ones are not taken.
        ASSERT_TRUE(testing::Shoot(scene.graphics(), shot.file));
        screen.OnSettingBtnClick("close");
        // Lets the closing finish, so the next opening starts from the hidden state.
        scene.Step(20, 1.0 / 30);
    }
}

}  // namespace
}  // namespace corvanta
