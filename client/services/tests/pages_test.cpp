// The web page, support, more-games and rating screens and the store prompts, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/services/pages/feedback_ui.hpp"
#include "client/services/pages/more_game_ui.hpp"
#include "client/services/pages/pages_screens.hpp"
#include "client/services/pages/store_prompts.hpp"
#include "client/services/pages/web_view_ui.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "fake_pages_host.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// Fixture for the screens on a headless scene. The fake host records what they ask for (opened
// pages, banner changes, posts, adverts), and most checks read those records.
class PagesScenario : public ::testing::Test {
  protected:
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
    // Runs one frame more than the seconds need, so a wait is not cut short by rounding down.
    // Step(0.5) is 11 frames of 0.05 s, or 0.55 s.
    void Step(double seconds) { scene.Step(static_cast<int>(seconds * 20) + 1, 0.05); }

    // Initialised in place and declared before the host, which takes it in its constructor.
    fs::path folder =
        fs::path(::testing::TempDir()) /
        ("pages-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::gfx::HeadlessScene scene;
    FakePagesHost host{scene.graphics().pictures(), folder};
};

TEST_F(PagesScenario, WebAddressesEscapeSpacesAndPackagedPagesAreCopiedFirst) {
    // A web address needs no folders. Only the space is escaped; the query after the question mark
    // stays as it is.
    EXPECT_EQ(WebPageAddress("http://127.0.0.1:8642/rules/corvanta multiplayer?det=11", {}, {}),
              "http://127.0.0.1:8642/rules/corvanta%20multiplayer?det=11");
    fs::create_directories(host.packagedPages());
    std::ofstream(host.packagedPages() / "help.html") << "<html></html>";
    std::ofstream(host.packagedPages() / "help.js") << "var a;";
    // The target folder does not exist yet. The whole packaged folder is copied, not just the
    // named page, because a page may load files next to it, such as help.js here.
    const std::string address =
        WebPageAddress("help.html", host.packagedPages(), host.dataFolder() / "my pages");
    // The space is escaped in the address only; on disk the folder is still called "my pages".
    EXPECT_EQ(address, "file://" + (host.dataFolder() / "my%20pages" / "help.html").string());
    EXPECT_TRUE(fs::exists(host.dataFolder() / "my pages" / "help.js"));
    // An empty address is the answer for a page that cannot be found.
    EXPECT_EQ(WebPageAddress("missing.html", host.packagedPages(), host.dataFolder()), "");
    EXPECT_EQ(WebPageAddress("../secret.html", host.packagedPages(), host.dataFolder()), "");
}

TEST_F(PagesScenario, WebPageOpensInTheBrowserAndTheBackKeyClosesItOnlyOnceOpen) {
    host.state_.currentState = UIState::Play;
    WebViewUI& page = OpenWebPage(scene.root(), host, "Game Rules", "http://h/rules x");
    // The handle turns null when the component is destroyed, so closing can be checked without
    // touching the dangling reference.
    const engine::Handle<WebViewUI> handle(page);
    EXPECT_EQ(host.opened, std::vector<std::string>{"http://h/rules%20x"});
    EXPECT_EQ(host.banner, std::vector<bool>{false});
    // Two frames, 0.1 s, leave the page in the middle of its opening, so the back key pressed next
    // is ignored rather than kept for later.
    scene.Step(2, 0.05);
    scene.input().Back();
    Step(0.5);
    EXPECT_NE(handle.get(), nullptr) << "still opening";
    Step(0.5);
    // More than a second has passed since the opening, and now the same key closes the page.
    scene.input().Back();
    Step(0.5);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(host.banner, (std::vector<bool>{false, true}))
        << "back at the table the banner shows";
}

TEST_F(PagesScenario, RatingFillsTheStarsAndTheSecondRatingOpensTheStorePage) {
    auto& review =
        scene.root().AddChild("review").AddComponent<InAppReviewManager>(host, DevStoreOptions{});
    // The review component gets half a second to prepare before the first rating asks for it.
    Step(0.5);
    RateUs& rate = OpenRateUs(scene.root(), host);
    rate.OnStarClick(2);
    // Stars count from zero, so a click on 2 fills 0, 1 and 2 and leaves 3 and 4 empty.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(rate.starFilled(k), k <= 2) << k;
    rate.OnrateUsClick("submit");
    Step(0.1);
    EXPECT_EQ(review.reviewsLaunched(), 1);
    // The first rating is remembered in the preferences with its date. That is what sends the
    // second submit to the store page, while the number of launched reviews stays at 1.
    EXPECT_EQ(host.prefs_.IntOr(prefkey::kRate, 0), 1);
    EXPECT_EQ(host.prefs_.StringOr(prefkey::kRateDate), "2026-12-24 12:00:00");
    rate.OnrateUsClick("submit");
    Step(0.1);
    EXPECT_EQ(review.reviewsLaunched(), 1);
    EXPECT_EQ(review.storePagesOpened(), 2)
        << "the review stands in as the store page, then the store page";
    // Taken before closing, because rate dangles once the screen is destroyed.
    const engine::Handle<RateUs> handle(rate);
    rate.OnrateUsClick("close");
    Step(0.35);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(PagesScenario, AnUnavailableReviewServiceOpensTheStorePageWhenAsked) {
    DevStoreOptions options;
    options.reviewInfoFails = true;
    auto& review = scene.root().AddChild("review").AddComponent<InAppReviewManager>(host, options);
    Step(0.5);
    // With no review information the request is not lost: the host is told to open the store
    // address, and no review is counted.
    review.RATE_GAME();
    Step(0.5);
    EXPECT_EQ(review.reviewsLaunched(), 0);
    EXPECT_EQ(host.opened, std::vector<std::string>{host.DirectRateAppUrl()});
}

TEST_F(PagesScenario, TheUpdateCheckRunsThreeSecondsAfterStart) {
    auto& update =
        scene.root().AddChild("update").AddComponent<InAppUpdateManager>(host, DevStoreOptions{});
    // Step(2.9) runs 59 frames, which is 2.95 s and still short of three. The five frames of
    // Step(0.2) bring the total to 3.2 s, so the check falls in between.
    Step(2.9);
    EXPECT_EQ(update.checks(), 0);
    Step(0.2);
    EXPECT_EQ(update.checks(), 1);
    // A direct call checks at once, in addition to the timed check.
    update.CheckForAppUpdate();
    EXPECT_EQ(update.checks(), 2);
}

TEST_F(PagesScenario, SupportConversationShowsTheHistoryAndAtMostThreeNewMessages) {
    host.state_.currentState = UIState::Dashboard;
    // The host's time is 12:00:00 on 24 December. The first message is 90 seconds old and reads as
    // 1 minute, rounded down; the one from the 16th is too old for that and shows its date.
    // Support's answer carries no time.
    host.state_.feedback_ = {{"How do I play?", "2026-12-24T11:58:30Z", true},
                             {"Tap a table to start.", "2026-12-24T11:59:00Z", false},
                             {"Thanks", "2026-12-16T09:00:00Z", true}};
    FeedbackUI& chat = OpenFeedback(scene.root(), host);
    Step(0.5);
    EXPECT_EQ(chat.shownTexts(),
              (std::vector<std::string>{"How do I play? \n\n<i>1 minute(s) ago</i>",
                                        "Tap a table to start.", "Thanks \n\n<i>16/12/2026</i>"}));
    chat.sendChatMessage();
    EXPECT_TRUE(host.posts.empty()) << "nothing to send";
    // No post is answered inside the loop, so the limit counts messages as they are sent: the
    // fourth is dropped and three posts remain.
    for (const char* text : {"one", "two", "three", "four"}) {
        chat.chatMessage().SetText(text);
        chat.sendChatMessage();
    }
    ASSERT_EQ(host.posts.size(), 3u);
    EXPECT_EQ(host.posts[0].form["me"], "true");
    EXPECT_EQ(host.posts[0].form["token"], "token-1");
    EXPECT_EQ(host.posts[0].form["game_name"], "corvanta_multiplayer");
    const Feedbacks stored{"one", "2026-12-24T12:00:00Z", true};
    // Plays the server's answer by calling the stored callback with the saved message. Its time
    // equals the host's, hence "Just now".
    host.posts[0].sent(&stored);
    EXPECT_EQ(chat.shownTexts().back(), "one \n<i>Just now</i>");
    const engine::Handle<FeedbackUI> handle(chat);
    // With this draw queued, closing the chat shows one interstitial.
    host.draws = {4};
    chat.Close();
    Step(0.5);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(host.interstitials, 1);
    host.posts[1].sent(&stored);  // a reply after the screen closed changes nothing
}

// Scrolled to the newest message, the list's top edge cuts the oldest: the cut line fades into
// the list's ground instead of showing its lower half.
TEST_F(PagesScenario, TheSupportListsTopEdgeShowsNoHalfLine) {
    // The check compares real pixels, so the generated art has to be there before the screen is
    // built.
    art::AddGeneratedArt(scene.graphics().pictures(), art::GenerateArt());
    host.state_.currentState = UIState::Dashboard;
    host.state_.feedback_ = {
        {"Hi, my chips did not arrive after the video yesterday.", "2026-12-23T10:00:00Z", true},
        {"Sorry about that! We have checked your account and added the chips. Thanks for telling "
         "us.",
         "2026-12-23T11:00:00Z", false},
        {"Got them, thank you!", "2026-12-24T11:40:00Z", true},
        {"You are welcome. Enjoy the game!", "2026-12-24T11:45:00Z", false}};
    OpenFeedback(scene.root(), host);
    // Lets the opening and the scroll to the newest message finish; earlier the rows at the edge
    // would still be moving.
    Step(1);
    ASSERT_TRUE(scene.graphics().Capture(fs::path(::testing::TempDir()) / "support-edge.png"));
    const engine::gfx::SurfacePtr frame = scene.Frame();
    ASSERT_TRUE(frame);
    const engine::gfx::Color ground = engine::gfx::Color::Rgb(0xe4ddd0);
    int off = 0;
    // Six rows of 860 pixels are compared. A pixel counts as off when a channel differs by more
    // than 10, so a red of 218 to 238 passes against the ground's 228, which leaves room for the
    // end of the fade but not for text.
    for (int y = 126; y < 132; ++y)  // the list's top rows, canvas pixels
        for (int x = 210; x < 1070; ++x) {
            const engine::gfx::Color c = engine::gfx::ColorAt(*frame, x, y);
            if (std::abs(c.r - ground.r) > 10 || std::abs(c.g - ground.g) > 10 ||
                std::abs(c.b - ground.b) > 10)
                ++off;
        }
    EXPECT_EQ(off, 0);
}

TEST_F(PagesScenario, MoreGamesOpensThePageWhenTheListIsEmptyOtherwiseTheList) {
    ShowMoreGame(scene.root(), host, "http://h/PreMoreGames");
    EXPECT_EQ(host.opened, std::vector<std::string>{"http://h/PreMoreGames"});
    ASSERT_NE(WebViewUI::Inst(), nullptr);
    // The page is closed and given time to go before the list opens, so the two screens do not
    // overlap.
    WebViewUI::Inst()->Close();
    Step(0.5);

    host.state_.moreGames_ = {{"Solitaire", "sol", "http://h/sol.png", "https://store/sol", "sol"},
                              {"Poker", "pok", "http://h/pok.png", "https://store/pok", "pok"}};
    ShowMoreGame(scene.root(), host, "http://h/PreMoreGames");
    ASSERT_NE(MoreGameUI::Inst(), nullptr);
    MoreGameUI& list = *MoreGameUI::Inst();
    // A single frame is enough for the first cell; the second one needs the wait that follows.
    scene.Step(1, 0.05);
    EXPECT_EQ(list.cells(), 1u) << "one cell every 0.2 s";
    Step(0.3);
    EXPECT_EQ(list.cells(), 2u);
    EXPECT_EQ(host.loadedPictures,
              (std::vector<std::string>{"http://h/sol.png", "http://h/pok.png"}));
    // Cells are numbered from zero, so MoregameCell1 is the second game, Poker. The click must be
    // reported to the host and open that game's store address.
    list.node()
        .Find("popup/panel/grid/MoregameCell1")
        ->GetComponent<MoregameCell>()
        ->OnAppBtnClick();
    EXPECT_EQ(host.clicks, std::vector<std::string>{"pok"});
    EXPECT_EQ(host.opened.back(), "https://store/pok");
    list.Close();
    Step(0.5);
    // One advert chance in total, although two screens were closed in this test.
    EXPECT_EQ(host.adChances, std::vector<std::int32_t>{30});
}

}  // namespace
}  // namespace corvanta
