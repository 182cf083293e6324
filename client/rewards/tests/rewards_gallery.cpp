// The reward screens for the gallery: the wheel through its spin, its collect pop-up, free chips.
#include <gtest/gtest.h>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"
#include "client/rewards/rewards_screens.hpp"
#include "client/rewards/wheel/spin_wheel.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "fake_rewards_host.hpp"

namespace corvanta {
namespace {

// Draws the reward screens in a headless scene and shoots them at chosen moments; the pictures are
// the result, and the tests check little beyond that each shot succeeds.
class RewardsGallery : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene.graphics().ok());
        art::AddGeneratedArt(scene.graphics().pictures(), art::GenerateArt());
        ui::LobbyBackground(scene.root(), scene.graphics().pictures());
        SessionState& s = host.state_;
        s.isDailyBonus = true;
        s.bonus_index = 6;  // segment 2: 2,500
        // The segment's 2,500 and the day bonus of 300 make up this total.
        s.total_chips = 2800;
        s.DAY_BONUS = 300;
        s.DAY = 3;
    }
    // Whole frames at 30 a second plus one, so a wait is passed rather than just missed: 0.5 s
    // runs 16 frames.
    void Step(double seconds) { scene.Step(static_cast<int>(seconds * 30) + 1, 1.0 / 30); }
    void Shoot(const char* name) {
        ASSERT_TRUE(testing::Shoot(scene.graphics(), std::string("rewards-") + name));
    }

    // Declared before the host, which is built from this scene's pictures.
    engine::gfx::HeadlessScene scene;
    FakeRewardsHost host{scene.graphics().pictures()};
};

TEST_F(RewardsGallery, WheelBeforeDuringAndAfterTheSpinThenExtraCoins) {
    DailyBonusUI& screen = OpenDailyBonus(scene.root(), host);
    Step(1.6);
    Shoot("wheel");
    screen.wheel().OnSpinBtnClick();
    Step(0.3);
    Shoot("wheel-spin-1");
    Step(1.0);
    Shoot("wheel-spin-2");
    Step(2.5);
    Shoot("wheel-spin-3");
    // No draw is scripted, so the spin has 20 extra turns and lasts 5 s. The frames since the
    // click now reach about 5.3 s: landed, but short of the collect pop-up 0.6 s after the
    // landing.
    Step(1.4);
    Shoot("wheel-landed");
    Step(1.4);
    Shoot("collect-popup");
    host.state_.total_chips += 500;  // as the dispatcher does before telling the screen
    screen.earnRewardedCoinsResponse(500);
    Step(0.3);
    Shoot("collect-extra-coins");
}

TEST_F(RewardsGallery, FreeChips) {
    OpenFreeChips(scene.root(), host);
    Step(0.5);
    Shoot("free-chips");
}

}  // namespace
}  // namespace corvanta
