// The daily bonus wheel and the free chips pop-up, headless on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/model/state/preference_keys.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"
#include "client/rewards/rewards_screens.hpp"
#include "client/rewards/wheel/spin_wheel.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "fake_rewards_host.hpp"

namespace corvanta {
namespace {

// Drives the real screens against the fake host: a test sets the session, opens a screen, steps
// the clock and reads both sides. The server's and the dispatcher's parts are played by the test.
class RewardsScenario : public ::testing::Test {
  protected:
    // Coarse frames keep the drawn scene quick; every wait here is far longer than one.
    void Step(double seconds) { scene.Step(static_cast<int>(seconds * 20) + 1, 0.05); }

    // The balance is a fixed 10,000 so that a test can see whether collecting changes it.
    void GiveBonus(std::int32_t index, double total, double dayBonus, std::int32_t day) {
        SessionState& s = host.state_;
        s.isDailyBonus = true;
        s.bonus_index = index;
        s.total_chips = total;
        s.DAY_BONUS = dayBonus;
        s.DAY = day;
        s.myProfile.userCoins = 10000;
    }

    // Opens the screen, spins with `turns` extra turns and waits for the collect pop-up.
    DailyBonusUI& SpinToTheEnd(std::int32_t turns = 20) {
        DailyBonusUI& screen = OpenDailyBonus(scene.root(), host);
        Step(1.6);
        // The wheel adds the draw to 20, so `turns` has to lie in 20 to 24; 22 scripts a draw of
        // 2.
        host.draws.push_back(turns - 20);
        screen.wheel().OnSpinBtnClick();
        // The spin's 5 units a turn pass at 20 a second, so 20 turns take 5 s; the 0.2 s is slack.
        Step(turns / 4.0 + 0.2);
        EXPECT_FALSE(screen.wheel().spinning());
        // First the 0.6 s between the landing and onStopped, then as long again for the pop-up to
        // come in.
        Step(0.6 + 0.6);
        return screen;
    }

    engine::gfx::HeadlessScene scene;
    FakeRewardsHost host{scene.graphics().pictures()};
};

// The segment is 8 minus the server's index, with index 0 on segment 0: index 7 lands on segment 1
// and shows the second default prize, 1,000. The turn counts vary to show that they do not move
// the landing.
TEST_F(RewardsScenario, TheWheelLandsOnTheServersSegmentAndShowsItsPrize) {
    struct Case {
        std::int32_t bonusIndex;
        std::int32_t turns;
        std::int32_t segment;
        const char* wheelText;
    };
    // Default prizes: 500, 1000, 2500, 1500, 1400, 200, 500, 1200.
    const Case cases[] = {{0, 20, 0, "500 Coins"},
                          {2, 24, 6, "500 Coins"},
                          {7, 22, 1, "1,000 Coins"},
                          {3, 21, 5, "200 Coins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusIndex);
        GiveBonus(c.bonusIndex, 1700, 200, 4);
        DailyBonusUI& screen = SpinToTheEnd(c.turns);
        EXPECT_EQ(screen.wheel().index(), c.segment);
        EXPECT_EQ(screen.wheelBonusTxt(), c.wheelText);
        EXPECT_NEAR(screen.wheel().node().localEulerAngles().z, 45.0 * c.segment, 1e-3)
            << "at the segment's centre";
        EXPECT_EQ(screen.dailyBonusTxt(), "200 Coins");
        EXPECT_EQ(screen.dayTxt(), "4th Day bonus");
        // The total is the session's own figure: 1,700 is shown for every case, even for a prize
        // of 1,000 beside a day bonus of 200.
        EXPECT_EQ(screen.totalText(), "1,700 COINS");
        EXPECT_EQ(screen.popupTitle(), "Daily Rewards");
        EXPECT_NEAR(screen.CollectPopup().position().x, 0, 1e-3) << "the pop-up is in";
        // The next case opens a new screen in the same scene, so this one goes first, with a frame
        // run in between.
        engine::Destroy(screen.node());
        scene.Step();
    }
    EXPECT_EQ(host.events.front(), "DailyBonus");
}

TEST_F(RewardsScenario, TheWheelIsMidTurnHalfwayAndSpinsOnlyOnce) {
    GiveBonus(2, 1700, 200, 1);
    DailyBonusUI& screen = OpenDailyBonus(scene.root(), host);
    Step(1.6);
    EXPECT_NEAR(screen.node().Find("Spinner")->localScale().x, 1, 1e-3) << "the wheel has grown in";
    screen.wheel().OnSpinBtnClick();
    EXPECT_EQ(host.sounds.back(), 5);
    Step(2);
    // Index 2 turns the wheel 7,470 degrees in 5 s. About 40% of the way through that time the
    // curve has already covered some 94% of the angle.
    const float mid = screen.wheel().node().localEulerAngles().z;
    EXPECT_TRUE(screen.wheel().spinning());
    EXPECT_GT(mid, 360.0f * 15) << "most of the turn is done early";
    // The first click switched the button off and the spin is still running, so this one returns
    // without drawing or starting anything.
    screen.wheel().OnSpinBtnClick();
    EXPECT_FALSE(screen.wheel().spinBTN->interactable());
    Step(4);
    EXPECT_NEAR(screen.wheel().node().localEulerAngles().z, 270, 1e-3)
        << "one spin only: segment 6";
}

// The coins burst as the pop-up comes in fly out from behind it: its amounts and buttons are
// drawn the same with the coins in the air as without them.
TEST_F(RewardsScenario, TheCoinsBurstBehindTheCollectPopup) {
    GiveBonus(2, 1700, 200, 4);
    DailyBonusUI& screen = SpinToTheEnd();
    auto* coins = screen.node().Find("systemBlast")->GetComponent<engine::gfx::Particles>();
    ASSERT_GT(coins->alive(), 0u) << "the burst is in the air";
    const auto drawn = [this] {
        EXPECT_TRUE(scene.graphics().Capture(std::filesystem::path(::testing::TempDir()) /
                                             "rewards-coins.png"));
        return scene.Frame();
    };
    const engine::gfx::SurfacePtr withCoins = drawn();
    // No step runs between the two pictures, so the cleared coins are the one change made.
    coins->Clear();
    const engine::gfx::SurfacePtr without = drawn();
    ASSERT_TRUE(withCoins && without);
    int differing = 0;
    for (int y = 120; y < 600; ++y)  // inside the pop-up's panel, clear of its rounded edge
        for (int x = 330; x < 950; ++x)
            if (engine::gfx::ColorAt(*withCoins, x, y) != engine::gfx::ColorAt(*without, x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
}

// A player's fingers, not the handlers: SPIN under the hidden pop-up's shade, then COLLECT.
TEST_F(RewardsScenario, TappingSpinTurnsTheWheelAndTappingCollectCollects) {
    GiveBonus(0, 700, 200, 2);
    DailyBonusUI& screen = OpenDailyBonus(scene.root(), host);
    Step(1.6);
    // The tap goes in at the button's centre, so anything that lies over SPIN and takes the input
    // would fail the test.
    scene.Tap(engine::gfx::HeadlessScene::CentreOf(*screen.node().Find("Spinner/Spin")));
    EXPECT_TRUE(screen.wheel().spinning()) << "the tap reached SPIN";
    // 5 s of spinning with slack, then 0.6 s to onStopped and the pop-up's way in.
    Step(20 / 4.0 + 0.2 + 1.2);
    ASSERT_FALSE(screen.wheel().spinning());
    scene.Tap(
        engine::gfx::HeadlessScene::CentreOf(*screen.node().Find("CollectPopup/panel/collect")));
    EXPECT_FALSE(host.state_.isDailyBonus) << "the tap reached COLLECT";
}

// The server credited the bonus at sign-in: the shown balance (already the server's) takes
// nothing more when collecting, whatever the screen celebrates.
TEST_F(RewardsScenario, CollectCelebratesTheTotalOnceStoresTheDateAndClosesTwoSecondsLater) {
    GiveBonus(0, 700, 200, 2);
    DailyBonusUI& screen = SpinToTheEnd();
    // The screen is destroyed later in the test, which leaves `screen` dangling; the handle reads
    // null instead.
    const engine::Handle<DailyBonusUI> handle(screen);
    // Replaced after the spin, which has taken its own draw, so the screen's next draw gets this
    // 3.
    host.draws = {3};  // 3 of 0..9: the interstitial's chance comes up
    screen.OnDailyOptionsClick("collect");
    EXPECT_FALSE(host.state_.isDailyBonus);
    EXPECT_DOUBLE_EQ(host.state_.myProfile.userCoins, 10000);
    EXPECT_EQ(host.dashboardRefreshes, 1);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices.back(), "700 coins added to your account.");
    EXPECT_EQ(host.prefs_.StringOr(prefkey::kLaunchDate), "2026-12-24 09:05:07");
    screen.OnDailyOptionsClick("collect");
    EXPECT_EQ(host.notices.size(), 1u) << "collected once";
    EXPECT_DOUBLE_EQ(host.state_.myProfile.userCoins, 10000);
    // 39 frames are 1.95 s, just short of the two seconds; five more bring it to 2.2 s.
    Step(1.9);
    EXPECT_NE(handle.get(), nullptr);
    Step(0.2);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(host.interstitials, 1);
}

TEST_F(RewardsScenario, NoInterstitialAfterCollectingWhenTheChanceMisses) {
    GiveBonus(0, 700, 200, 2);
    DailyBonusUI& screen = SpinToTheEnd();
    // One above the draw that brings the interstitial up in the test before.
    host.draws = {4};
    screen.OnDailyOptionsClick("collect");
    Step(2.2);
    EXPECT_EQ(host.interstitials, 0);
}

// The dispatcher adds the server's extra coins to the total before the screen hears of them;
// the screen shows that total and adds nothing itself, to the total or the balance.
TEST_F(RewardsScenario, ExtraCoinsAfterAVideoShowInTheTotalThatIsCelebrated) {
    GiveBonus(0, 700, 200, 3);
    DailyBonusUI& screen = SpinToTheEnd();
    screen.OnDailyOptionsClick("watchAd");
    ASSERT_EQ(host.videosShown, 1);
    EXPECT_EQ(host.wheelRewardSenders, 0) << "nothing before the video pays";
    // Runs the watched-to-the-end callback the fake has kept; only then is the server asked.
    host.pendingVideo();
    EXPECT_EQ(host.wheelRewardSenders, 1) << "the dashboard's sender asks the server";
    // Done here in the dispatcher's place and before the response, as the screen reads the total
    // from the session: 700 + 100 = 800.
    host.state_.total_chips += 100;
    screen.earnRewardedCoinsResponse(100);
    EXPECT_FALSE(screen.watchAdShown());
    EXPECT_TRUE(screen.watchAdBonusShown());
    EXPECT_EQ(screen.watchAdBonusText(), "100 COINS");
    EXPECT_EQ(screen.totalText(), "800 COINS");
    EXPECT_DOUBLE_EQ(host.state_.total_chips, 800);
    screen.OnDailyOptionsClick("collect");
    EXPECT_EQ(host.notices.back(), "800 coins added to your account.");
    EXPECT_DOUBLE_EQ(host.state_.myProfile.userCoins, 10000);
}

// A missing video must not use up the bonus: the player gets a notice, and collecting afterwards
// still celebrates the plain 700.
TEST_F(RewardsScenario, WatchAdWithoutAVideoSaysSoAndTheBonusCanStillBeCollected) {
    GiveBonus(0, 700, 200, 3);
    host.videoReady = false;
    DailyBonusUI& screen = SpinToTheEnd();
    screen.OnDailyOptionsClick("watchAd");
    EXPECT_EQ(host.videosShown, 0);
    EXPECT_EQ(host.notices.back(), DailyBonusUI::kNoVideo);
    EXPECT_EQ(host.noticeSeconds, 3);
    screen.OnDailyOptionsClick("collect");
    EXPECT_EQ(host.notices.back(), "700 coins added to your account.");
    EXPECT_FALSE(host.state_.isDailyBonus);
}

TEST_F(RewardsScenario, ServerPrizesReplaceTheLabels) {
    host.state_.config_.DAILY_BONUS = {10, 20, 30, 40, 50, 60, 70, 2500000};
    // Index 1 lands on segment 7, the last entry, 2,500,000, which both the label and the result
    // text shorten to 2.5M.
    GiveBonus(1, 2500100, 100, 5);
    DailyBonusUI& screen = SpinToTheEnd();
    EXPECT_EQ(screen.wheel().prizes_Text()[7]->text(), "<b>2.5M</b>");
    EXPECT_EQ(screen.wheelBonusTxt(), "2.5M Coins");
}

TEST_F(RewardsScenario, FreeChipsWithoutAVideoSaysSoClosesAndMayShowAnInterstitial) {
    host.videoReady = false;
    FreeChips& screen = OpenFreeChips(scene.root(), host);
    const engine::Handle<FreeChips> handle(screen);
    Step(0.4);
    EXPECT_EQ(host.events.back(), "FreeChips");
    EXPECT_NEAR(screen.popup().localPosition().x, 0, 1e-3);
    // This draw lets the interstitial come up, and it is the interstitial-only kind that is
    // counted below.
    host.draws = {2};
    screen.OnBtnClick("freechip");
    EXPECT_EQ(host.notices.back(), DailyBonusUI::kNoVideo);
    Step(0.5);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(host.interstitialsOnly, 1);
}

TEST_F(RewardsScenario, FreeChipsAfterAStartedVideoShowsNoInterstitialWhenClosed) {
    // Two passes: a video left before its end and one watched through. Starting it is enough to
    // hold the interstitial back; chips are asked for only in the second.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        // Both passes share the host, so the count starts over.
        host.chipSenders = 0;
        FreeChips& screen = OpenFreeChips(scene.root(), host);
        const engine::Handle<FreeChips> handle(screen);
        Step(0.4);
        screen.OnBtnClick("freechip");
        EXPECT_TRUE(screen.earnCoins());
        if (watched) host.pendingVideo();
        EXPECT_EQ(host.chipSenders, watched ? 1 : 0);
        host.draws = {0};
        screen.OnBtnClick("close");
        Step(0.5);
        EXPECT_EQ(handle.get(), nullptr);
        EXPECT_EQ(host.interstitialsOnly, 0);
    }
}

}  // namespace
}  // namespace corvanta
