// The session's screens for the gallery: loading, sign-in and what every screen shows.
#include <gtest/gtest.h>

#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/session/social/dev_identity.hpp"
#include "client/session/tests/drawn_session.hpp"
#include "client/session/views/session_views.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/core/clock.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;
// Each test walks the scene through several situations and takes a named picture at each one. The
// order matters, since whatever is still open shows up in the next picture.
class SessionGallery : public DrawnSession {
  protected:
    void SetUp() override { BuildPicturedScene(); }

    // A fatal assertion in a helper only leaves the helper, so after a failed picture the test is
    // marked failed but still goes on to the next one.
    void Shoot(const char* name) {
        ASSERT_TRUE(testing::Shoot(graphics, std::string("session-") + name));
    }
};

TEST_F(SessionGallery, LoadingSignInAlertAndNotice) {
    Step(1.2);
    Shoot("loading");
    // The loading picture has to be taken before this, since the configuration and the opened
    // socket move the scene on to sign-in.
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
    scene->notice().ALERT_("", 0);
    scene->login().OnUIBtnCLick("google");
    Step(0.5);
    Shoot("development-sign-in");
    // Closes the dialog so that it does not stand in the spinner picture.
    DevSignInDialog::Inst()->Cancel();
    Step(0.5);
    scene->preloader().EnablePreloader("Logging in as guest", 100, 1);
    Step(1.2);
    Shoot("loading-spinner");
}

TEST_F(SessionGallery, MaintenanceAndUpdatePrompt) {
    Configure({{"AFDNV", true}, {"GAV", 2}});
    Step(1.0);
    Shoot("update-prompt");
    if (auto popup = DownloadPopup::Inst()) popup->onClose();
    Step(0.7);
    // The message and the date are placed in the state before the hook opens the screen, so they
    // are there when it appears.
    scene->gs().state().config_.MMMSG = "We are under maintanance!";
    scene->gs().state().config_.MMED = ParseDateTime("2026-03-01T13:25:10Z");
    scene->gs().hooks().openMaintenanceScreen();
    Step(0.5);
    Shoot("maintenance");
}

}  // namespace
}  // namespace corvanta
