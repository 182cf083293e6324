// The settings screen, headless on the virtual clock.
#include "client/services/settings/setting_ui.hpp"

#include <gtest/gtest.h>

#include "engine/gfx/testing/headless_scene.hpp"
#include "fake_settings_host.hpp"

namespace corvanta {
namespace {

// Fixture with one settings screen that lives for the whole test. Closing hides it without
// destroying it, so what it remembers carries over from one opening to the next.
class SettingScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = &scene.root().AddChild("SettingUI").AddComponent<SettingUI>(host);
    }
    void Step(double seconds) { scene.Step(static_cast<int>(seconds * 20) + 1, 0.05); }
    // The place and the kind of sign-in are set before InitSetting, which chooses the rows from
    // them. The wait then covers the opening movement.
    void Open(UIState where, GameSession session) {
        host.state_.currentState = where;
        host.state_.game_session = session;
        screen->InitSetting();
        Step(0.5);
    }

    engine::gfx::HeadlessScene scene;
    FakeSettingsHost host{scene.graphics().pictures()};
    SettingUI* screen = nullptr;
};

TEST_F(SettingScenario, AccountRowsAndSignInOptionsByPlaceAndSignInKind) {
    struct Case {
        const char* name;
        UIState where;
        GameSession session;
        // Rows are told apart only by their index. Guests on the dashboard see all three,
        // signed-in players just the first, and at a table none is shown.
        bool rows[3];
        // The option for the provider already in use is hidden and the other stays. At a table
        // both still count as shown, though the rows are hidden there.
        bool facebook, google;
    };
    const Case cases[] = {
        {"guest on the dashboard",
         UIState::Dashboard,
         GameSession::guest,
         {true, true, true},
         true,
         true},
        {"google on the dashboard",
         UIState::Dashboard,
         GameSession::google,
         {true, false, false},
         true,
         false},
        {"facebook on the dashboard",
         UIState::Dashboard,
         GameSession::facebook,
         {true, false, false},
         false,
         true},
        {"guest at a table", UIState::Play, GameSession::guest, {false, false, false}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.where, c.session);
        for (std::size_t row = 0; row < 3; ++row)
            EXPECT_EQ(screen->rowShown(row), c.rows[row]) << row;
        EXPECT_EQ(screen->facebookOptionShown(), c.facebook);
        EXPECT_EQ(screen->googleOptionShown(), c.google);
        EXPECT_NEAR(screen->alpha(), 1, 1e-3);
        EXPECT_NEAR(screen->popup().localPosition().x, 0, 1e-3);
        // Closing after each case makes the next one open from the hidden state again.
        screen->OnSettingBtnClick("close");
        Step(0.5);
        EXPECT_NEAR(screen->alpha(), 0, 1e-3);
        // The closed screen stays in the tree, scaled to zero width.
        EXPECT_FLOAT_EQ(screen->node().localScale().x, 0);
    }
}

TEST_F(SettingScenario, AtATableTheBannerHidesAndComesBackOnDashboardAnAdvertMayFollow) {
    // This figure has to reach the host unchanged as the advert chance when the screen closes on
    // the dashboard.
    host.state_.myProfile.adsPanel.settings = 45;
    Open(UIState::Play, GameSession::guest);
    ASSERT_EQ(host.banner, std::vector<bool>{false});
    screen->OnSettingBtnClick("close");
    Step(0.5);
    EXPECT_EQ(host.banner, (std::vector<bool>{false, true}));
    // Closing at a table brings the banner back and offers no advert; on the dashboard it is the
    // other way round.
    EXPECT_TRUE(host.adChances.empty());
    Open(UIState::Dashboard, GameSession::guest);
    screen->OnSettingBtnClick("close");
    Step(0.5);
    EXPECT_EQ(host.adChances, std::vector<std::int32_t>{45});
}

TEST_F(SettingScenario, AfterDeleteNoAdvertFollowsAnyLaterClosing) {
    Open(UIState::Dashboard, GameSession::guest);
    // The delete button raises the host's alert and leaves a lasting mark on this screen object,
    // which the two later openings do not clear.
    screen->OnSettingBtnClick("delete");
    EXPECT_EQ(host.deleteAlerts, 1);
    Step(0.5);
    Open(UIState::Dashboard, GameSession::guest);
    screen->OnSettingBtnClick("close");
    Step(0.5);
    Open(UIState::Play, GameSession::guest);
    screen->OnSettingBtnClick("close");
    Step(0.5);
    EXPECT_TRUE(host.adChances.empty());
    // The single false comes from opening at the table. Without the mark, closing there would have
    // added a true.
    EXPECT_EQ(host.banner, std::vector<bool>{false}) << "nor the banner";
}

TEST_F(SettingScenario, SwitchesFlipTheirFlagsAndNotificationsTellTheServer) {
    Open(UIState::Dashboard, GameSession::guest);
    // Sound starts on and vibration off, so one click on each shows the switch moving in both
    // directions.
    EXPECT_TRUE(screen->switchShowsOn("sound"));
    EXPECT_FALSE(screen->switchShowsOn("vibration"));
    for (const char* key : {"sound", "vibration", "music", "notification"})
        screen->OnSettingBtnClick(key);
    // The switches are read after a few frames, once they have had time to follow their flags.
    Step(0.1);
    EXPECT_FALSE(host.state_.isSound);
    EXPECT_TRUE(host.state_.isVibrate);
    EXPECT_FALSE(host.state_.isMusic);
    EXPECT_FALSE(host.state_.isNotification);
    EXPECT_FALSE(screen->switchShowsOn("sound"));
    EXPECT_TRUE(screen->switchShowsOn("vibration"));
    // Four flags change but one request goes out: the other three stay on the device. It carries
    // the new value, false, not the one before the click.
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].code, "notiManage");
    EXPECT_EQ(host.sent[0].data, (nlohmann::json{{"isNotification", false}}));
}

TEST_F(SettingScenario, AccountButtonsCloseAndHandOver) {
    Open(UIState::Dashboard, GameSession::guest);
    screen->OnSettingBtnClick("google");
    // The choice reaches the host at the click itself, before the closing movement has run.
    EXPECT_EQ(host.loginKeys, std::vector<std::string>{"google"});
    Step(0.5);
    EXPECT_NEAR(screen->alpha(), 0, 1e-3);
    Open(UIState::Dashboard, GameSession::guest);
    screen->OnSettingBtnClick("logout");
    EXPECT_EQ(host.loginScreens, 1);
    // Neither button needs the screen to be opened again after the logout; each passes straight to
    // the host.
    screen->OnSettingBtnClick("privacy");
    screen->OnSettingBtnClick("chat");
    EXPECT_EQ(host.pages, std::vector<std::string>{"Privacy Policy http://127.0.0.1:8642/privacy"});
    EXPECT_EQ(host.feedbacks, 1);
    EXPECT_EQ(screen->versionTxt(), "Version 1.0");
}

}  // namespace
}  // namespace corvanta
