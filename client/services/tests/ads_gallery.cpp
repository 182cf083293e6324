// The development advert screens and the consent form, for the gallery.
#include <gtest/gtest.h>

#include <memory>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/services/ads/ads_scene.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta {
namespace {

class AdsGallery : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene.graphics().ok());
        art::AddGeneratedArt(scene.graphics().pictures(), art::GenerateArt());
        ui::LobbyBackground(scene.root(), scene.graphics().pictures());
    }
    void Build() {
        ads = std::make_unique<AdsScene>(scene.root(), AdsSceneSettings{},
                                         AdsScenePorts{prefs, scene.graphics().pictures(),
                                                       [] { return true; }, [] { return true; }});
    }
    // Rounds down and adds a frame, so the wait is not cut short: 2.5 seconds gives 75 + 1 = 76
    // frames of 1/30 second.
    void Step(double seconds) { scene.Step(static_cast<int>(seconds * 30) + 1, 1.0 / 30); }
    void Shoot(const char* name) {
        ASSERT_TRUE(testing::Shoot(scene.graphics(), std::string("ads-") + name));
    }

    // Declared before ads, so the advert scene is destroyed first, while the scene and preferences
    // handed to it still exist.
    engine::gfx::HeadlessScene scene;
    MemoryPreferences prefs;
    std::unique_ptr<AdsScene> ads;
};

// One run through the screens in order. The consent answer must come first, and the 2.5 seconds
// after it give the networks time to start and load before a banner is asked for.
TEST_F(AdsGallery, ConsentFormThenEveryAdvert) {
    Build();
    Step(0.2);
    Shoot("consent-form");
    ASSERT_NE(ConsentFormUI::Inst(), nullptr);
    ConsentFormUI::Inst()->Answer(true);
    Step(2.5);
    ads->ads().ADMOB_ShowBanner(BannerPosition::TopRight);
    Step(2);
    Shoot("banner");
    ads->ads().showInterstitialAd(false);
    Step(0.2);
    Shoot("interstitial");
    // Closed before the video is requested, so the next picture shows the video alone.
    HouseAdvertUI::Inst()->Close();
    ads->ads().showRewardAd(false);
    Step(2);
    Shoot("rewarded-video-playing");
    Step(3.5);
    Shoot("rewarded-video-watched");
}

// The two stored values stand for an answered consent form and one earlier start, so the advert
// appears without any tap.
TEST_F(AdsGallery, AppOpenAdvertAtASecondStart) {
    prefs.SetInt(prefkey::kGdprRequest, 1);
    prefs.SetInt(prefkey::kAppLaunchCounter, 1);
    Build();
    Step(2.5);
    ASSERT_NE(HouseAdvertUI::Inst(), nullptr);
    Shoot("app-open");
}

}  // namespace
}  // namespace corvanta
