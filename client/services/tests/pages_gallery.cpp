// The web page, support, more-games and rating screens, for the gallery.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/services/pages/feedback_ui.hpp"
#include "client/services/pages/pages_screens.hpp"
#include "client/services/pages/store_prompts.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "fake_pages_host.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// Fixture that prepares a lobby scene once per test, so that each test only opens a screen and
// shoots it.
class PagesGallery : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing is
        // drawn without working graphics.
        ASSERT_TRUE(scene.graphics().ok());
        // The art goes into the picture store before the background and the screens are built from
        // that store.
        art::AddGeneratedArt(scene.graphics().pictures(), art::GenerateArt());
        ui::LobbyBackground(scene.root(), scene.graphics().pictures());
        host.state_.currentState = UIState::Dashboard;
    }
    void Shoot(const char* name) {
        // Thirty frames of 1/30 s make one second, enough for a screen's opening movement to end
        // before the shot.
        scene.Step(30, 1.0 / 30);
        ASSERT_TRUE(testing::Shoot(scene.graphics(), std::string("pages-") + name));
    }

    engine::gfx::HeadlessScene scene;
    FakePagesHost host{scene.graphics().pictures(), fs::path(::testing::TempDir()) / "pages-shots"};
};

TEST_F(PagesGallery, SupportConversationWithMessages) {
    // The last field is true for the player's own messages and false for support, so the picture
    // shows both sides.
    host.state_.feedback_ = {
        {"Hi, my chips did not arrive after the video yesterday.", "2026-12-23T10:00:00Z", true},
        {"Sorry about that! We have checked your account and added the chips. Thanks for telling "
         "us.",
         "2026-12-23T11:00:00Z", false},
        {"Got them, thank you!", "2026-12-24T11:40:00Z", true},
        {"You are welcome. Enjoy the game!", "2026-12-24T11:45:00Z", false}};
    OpenFeedback(scene.root(), host);
    Shoot("support-chat");
}

TEST_F(PagesGallery, WebPageRatingAndMoreGames) {
    OpenWebPage(scene.root(), host, "Privacy Policy", "http://127.0.0.1:8642/privacy");
    Shoot("web-page");
    // Opening the page added it as the newest child of the root, so the last index finds it. It
    // must go, or it would also be in the next shots.
    engine::Destroy(scene.root().child(scene.root().childCount() - 1));
    RateUs& rate = OpenRateUs(scene.root(), host);
    // Stars count from zero: 3 fills four of the five.
    rate.OnStarClick(3);
    Shoot("rate-us");
    engine::Destroy(rate.node());
    // With a filled list ShowMoreGame draws the list; the address passed below is opened only when
    // there are no games.
    host.state_.moreGames_ = {{"Corvanta Solitaire", "sol", "", "https://store/sol", "sol"},
                              {"Corvanta Poker", "pok", "", "https://store/pok", "pok"},
                              {"Corvanta Ludo", "ludo", "", "https://store/ludo", "ludo"}};
    ShowMoreGame(scene.root(), host, "http://h/PreMoreGames");
    Shoot("more-games");
}

}  // namespace
}  // namespace corvanta
