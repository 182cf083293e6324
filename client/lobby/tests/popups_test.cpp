/*
 * Covers the level-up pop-up with its reward video and the screen shown while players are searched
 * for. The video is played by hooks that the test controls, so it decides when one is ready and
 * when it ends. The searching screen is timed by its own travel speed, so its dots can be read
 * once per cycle.
 */
#include "client/lobby/popups/level_up.hpp"
#include "client/lobby/popups/searching_player.hpp"
#include "client/lobby/tests/lobby_scene.hpp"
#include "client/lobby/texts/lobby_texts.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

class PopupScenario : public DrawnLobby {};

TEST_F(PopupScenario, LevelUpShowsOnceAndItsVideoStartsTheBonusSender) {
    std::function<void()> finishVideo;
    // Captured by reference, so the test can make a video available after the scene is built.
    bool ready = false;
    LaterScreens later;
    later.rewardedVideoReady = [&ready] { return ready; };
    later.showRewardedVideo = [&finishVideo](std::function<void()> done) {
        // Keeps the callback instead of calling it, which leaves the video running until the test
        // ends it.
        finishVideo = std::move(done);
    };
    Build(later);
    state().levelUPChip = 2500;
    SignIn({{"lvc", 7}});
    auto popup = LevelUP::Inst();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->levelText(), "7");
    EXPECT_EQ(popup->bonusText(), "You Got 2,500 Rewards Coins");
    // Cleared on showing, so that opening the dashboard again at the end doesn't bring the pop-up
    // back.
    EXPECT_EQ(state().levelUPChip, 0);

    // No video yet: the pop-up stays after the notice.
    ASSERT_TRUE(Tap("Screens/Dashboard/LevelUP/popup/panel/morecoins"));
    EXPECT_EQ(notice(), lobby_text::kNoRewardVideo);
    Step(3.5);
    EXPECT_TRUE(LevelUP::Inst());

    ready = true;
    ASSERT_TRUE(Tap("Screens/Dashboard/LevelUP/popup/panel/morecoins"));
    ASSERT_TRUE(finishVideo);
    EXPECT_TRUE(LevelUP::Inst());
    finishVideo();
    // Covers both the closing of the pop-up and the half second the bonus sender waits before its
    // request.
    Step(0.7);
    EXPECT_FALSE(LevelUP::Inst());
    ASSERT_EQ(Requests("collectBonus").size(), 1u);  // from the bonus table, not the 2,500

    session().gs().OpenScreenUI("Dashboard");
    EXPECT_FALSE(LevelUP::Inst());
}

TEST_F(PopupScenario, SearchingConveyorCyclesAvatarsAndCountsDots) {
    Build();
    SignIn();
    engine::Node& holder = engine.root().AddChild("Table");
    game->lobby->OpenSearchingPlayer(holder);
    auto searching = SearchingPlayer::Inst();
    ASSERT_TRUE(searching);
    const auto& starts = searching->startPositions();
    ASSERT_GE(starts.size(), 3u);
    Step(0.1);
    // The third image went back to the start at once and now moves with the rest.
    for (const engine::gfx::Image* image : searching->searchImgs()) {
        EXPECT_LE(image->node().localPosition().x, starts[2].x);
    }
    // The distance from the first start position to the third; divided by the speed it gives the
    // seconds for one cycle.
    const float travel = starts[2].x - starts[0].x;
    std::vector<std::string> seen;
    for (int cycle = 0; cycle < 4; ++cycle) {
        Step(travel / SearchingPlayer::kSpeed);
        seen.push_back(searching->searchText());
    }
    // Each cycle adds a dot, and after three it starts again from one.
    EXPECT_EQ(seen, (std::vector<std::string>{"Searching..", "Searching...", "Searching.",
                                              "Searching.."}));
    ASSERT_TRUE(Tap("Table/SearchingPlayer/invite"));
    ASSERT_EQ(Requests("ITF").size(), 1u);
    EXPECT_EQ(Requests("ITF")[0]["data"], Json::object());
}

}  // namespace
}  // namespace corvanta
