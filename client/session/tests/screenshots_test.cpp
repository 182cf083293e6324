// Writes the session's screens as PNG files under <build>/screenshots/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/session/tests/drawn_session.hpp"
#include "client/session/views/session_views.hpp"
#include "engine/core/clock.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Shares the fakes and the scene of DrawnSession but sets up its own start, stopping before the
// configuration is answered so that the loading screen can be captured too.
class SessionScreenshots : public DrawnSession {
  protected:
    void SetUp() override {
        ASSERT_TRUE(graphics.ok());
        // The generated pictures are added before the scene is built, so they are there when its
        // screens are made.
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
        http.standing["http://127.0.0.1:8642/ping"] = testing::FakeHttp::Ok("ok");
        SessionSettings settings = LocalSettings();
        // Version 1 lets the second test raise the update prompt with a \"GAV\" of 2.
        settings.link.androidVersion = 1;
        BuildScene(settings);
        fs::create_directories(kFolder);
    }

    void Step(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            clock.Advance(1.0 / 30);
            engine.Frame();
        }
    }

    void Shoot(const char* name) {
        const fs::path file = fs::path(kFolder) / (std::string("session-") + name + ".png");
        ASSERT_TRUE(graphics.Capture(file)) << file;
        // The size limit catches a capture that succeeds but writes next to nothing.
        EXPECT_GT(fs::file_size(file), 1000u);
    }

    // Must come before ServerOpens, since the client opens its socket only once it has the
    // configuration.
    void Configure(const Json& config) {
        Step(0.2);
        ASSERT_TRUE(http.Answer(
            "http://127.0.0.1:8642/chooseServer",
            testing::FakeHttp::Ok(
                Json{{"host", "127.0.0.1"}, {"port", "8642"}, {"config", config}}.dump())));
        Step(0.1);
    }

    static constexpr const char* kFolder = CORVANTA_SCREENSHOT_DIR;
};

TEST_F(SessionScreenshots, LoadingSignInAlertAndNotice) {
    // The configuration fetch is left unanswered, which keeps the loading overlay on screen.
    Step(1.2);
    Shoot("loading");
    Configure(Json::object());
    socket.ServerOpens();
    Step(2.0);
    ASSERT_TRUE(scene->login().isShown());
    Shoot("sign-in");
    scene->alert().InitAlert("Your session ended because you signed in on another device.");
    Step(0.5);
    Shoot("alert");
    scene->alert().AlertClose();
    scene->alert().InitExitAlert();
    Step(0.5);
    Shoot("quit-confirmation");
    scene->alert().AlertClose();
    scene->notice().ALERT_("2500 chips updated to account.", 3);
    Step(0.5);
    Shoot("notice");
    // Each overlay is put away before the next picture so that it does not appear in it.
    scene->notice().ALERT_("", 0);
    scene->login().OnUIBtnCLick("google");
    Step(0.5);
    Shoot("development-sign-in");
    scene->preloader().EnablePreloader("Logging in as guest", 100, 1);
    // The spinner comes out after a delay of 1 s, so a shorter step would capture the overlay
    // without it.
    Step(1.2);
    Shoot("loading-spinner");
}

TEST_F(SessionScreenshots, MaintenanceAndUpdatePrompt) {
    Configure({{"AFDNV", true}, {"GAV", 2}});
    Step(1.0);
    Shoot("update-prompt");
    if (auto popup = DownloadPopup::Inst()) popup->onClose();
    Step(0.7);
    // The message and end time are written straight into the state and the screen is opened
    // through its hook, so no server message is needed.
    scene->gs().state().config_.MMMSG = "We are under maintanance!";
    scene->gs().state().config_.MMED = ParseDateTime("2026-03-01T13:25:10Z");
    scene->gs().hooks().openMaintenanceScreen();
    Step(0.5);
    Shoot("maintenance");
}

}  // namespace
}  // namespace corvanta
