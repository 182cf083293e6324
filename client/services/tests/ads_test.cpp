// The advert facade over the development networks, driven frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <memory>

#include "client/model/state/preference_keys.hpp"
#include "client/services/ads/ads_scene.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta {
namespace {

// Nothing is built until a test asks for it, so preferences and flags can be set first. The advert
// scene is declared last and therefore destroyed before the scene and preferences it was given.
class AdsScenario : public ::testing::Test {
  protected:
    void Build(AdsSceneSettings settings = {}) {
        ads = std::make_unique<AdsScene>(
            scene.root(), settings,
            AdsScenePorts{prefs, scene.graphics().pictures(), [this] { return reachable; },
                          [this] { return openAppAds; }});
    }
    // Consent answered earlier, so AdMob starts without the form.
    void BuildConsented(AdsSceneSettings settings = {}) {
        prefs.SetInt(prefkey::kGdprRequest, 1);
        Build(settings);
    }
    // Coarse frames keep the drawn scene quick; every wait here is far longer than one.
    void Step(double seconds) { scene.Step(static_cast<int>(seconds * 20) + 1, 0.05); }
    // Starts, initialises and loads every unit of both networks.
    void Ready(AdsSceneSettings settings = {}) {
        BuildConsented(settings);
        // Step adds one frame to the rounded-down count, so this is 51 frames of 0.05, or 2.55
        // seconds.
        Step(2.5);
    }
    engine::Node* Layer(std::string_view path) { return ads->layer().Find(path); }

    engine::gfx::HeadlessScene scene;
    MemoryPreferences prefs;
    // Both flags are read through lambdas that capture the fixture, so a test can change them
    // after Build and the running scene gets the new answer when it next asks.
    bool reachable = true;
    bool openAppAds = true;
    std::unique_ptr<AdsScene> ads;
};

// Empties AdMob's interstitial while the second network keeps one, then makes the same request
// twice, first with only AdMob allowed and then with both.
TEST_F(AdsScenario, InterstitialFallsBackToTheSecondNetworkUnlessOnlyAdmobIsAllowed) {
    Ready();
    ads->admob().sdk().FailLoads(AdFormat::Interstitial, true);
    ads->admob().sdk().Load(AdFormat::Interstitial);
    // Shortened so that the reload after closing fits into the 0.35 seconds that Step(0.3) runs
    // near the end.
    ads->video().sdk().SetLoadDelay(0.1);
    Step(2);
    ASSERT_FALSE(ads->admob().sdk().IsReady(AdFormat::Interstitial));

    int closed = 0;
    EXPECT_FALSE(ads->ads().showInterstitialAd(true, [&closed] { ++closed; }));
    Step(0.1);
    EXPECT_EQ(HouseAdvertUI::Inst(), nullptr) << "only AdMob allowed, and it had none";
    EXPECT_TRUE(ads->admob().sdk().IsLoading(AdFormat::Interstitial)) << "a load starts on AdMob";

    ASSERT_TRUE(ads->video().is_interstitial_ready());
    EXPECT_TRUE(ads->ads().showInterstitialAd(false, [&closed] { ++closed; }));
    Step(0.1);
    ASSERT_NE(HouseAdvertUI::Inst(), nullptr);
    EXPECT_FALSE(ads->video().is_interstitial_ready());
    // Still zero for two reasons: the refused request did not report a close, and the advert now
    // showing has not gone yet.
    EXPECT_EQ(closed, 0);
    HouseAdvertUI::Inst()->Close();
    Step(0.3);
    EXPECT_EQ(closed, 1) << "the caller hears once the advert has gone";
    EXPECT_TRUE(ads->video().is_interstitial_ready()) << "the closed unit loads again";
}

// The back key closes the full-screen advert showing as its close button does: the caller hears
// it closed, and a video left early pays nothing.
TEST_F(AdsScenario, TheBackKeyClosesTheAdvertShowingAsItsCloseButtonDoes) {
    Ready();
    int closed = 0;
    ASSERT_TRUE(ads->ads().showInterstitialAd(false, [&closed] { ++closed; }));
    Step(0.1);
    ASSERT_NE(HouseAdvertUI::Inst(), nullptr);
    scene.input().Back();
    Step(0.3);
    EXPECT_EQ(HouseAdvertUI::Inst(), nullptr);
    EXPECT_EQ(closed, 1);

    int paid = 0;
    ads->ads().onRewardCompletCallback = [&paid] { ++paid; };
    ads->ads().showRewardAd(false);
    Step(1);
    ASSERT_NE(RewardedVideoUI::Inst(), nullptr);
    // About one second in, well short of the video's length, so this close must not pay.
    scene.input().Back();
    Step(0.3);
    EXPECT_EQ(RewardedVideoUI::Inst(), nullptr);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsScenario, InterstitialPriorityVideoTriesTheSecondNetworkFirst) {
    AdsSceneSettings settings;
    settings.ads.interstitialPriority = AdsPriority::VideoAds;
    Ready(settings);
    ads->ads().showInterstitialAd(false);
    Step(0.1);
    ASSERT_NE(HouseAdvertUI::Inst(), nullptr);
    // AdMob's unit is still loaded while the other network's is used up, which tells which of them
    // supplied the advert.
    EXPECT_TRUE(ads->admob().sdk().IsReady(AdFormat::Interstitial));
    EXPECT_FALSE(ads->video().is_interstitial_ready());
    HouseAdvertUI::Inst()->Close();
    // Only AdMob allowed: the second network is skipped even though it comes first.
    ads->ads().showInterstitialOnlyAd(true);
    Step(0.1);
    // A unit stops being ready once shown, so this proves that AdMob served the request despite
    // its lower priority.
    EXPECT_FALSE(ads->admob().sdk().IsReady(AdFormat::InterstitialOnly));
}

// Runs each network twice, once closed early and once watched to the end, and checks the payment
// at three moments: inside the closing call, one frame later and thirty frames after that.
TEST_F(AdsScenario, RewardPaysOnceAtTheEndOfTheClosingFrameOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        AdsPriority priority;
        double watched;  // seconds before closing
        int paid;
    };
    // The early closes come at about 2.05 and 4.55 seconds and pay 0. The watched ones wait 0.2
    // seconds beyond kLength, so rounding cannot leave them short, and pay 1.
    const Case cases[] = {
        {"admob, closed early", AdsPriority::Admob, 2.0, 0},
        {"admob, watched", AdsPriority::Admob, RewardedVideoUI::kLength + 0.2, 1},
        {"video network, closed early", AdsPriority::VideoAds, 4.5, 0},
        {"video network, watched", AdsPriority::VideoAds, RewardedVideoUI::kLength + 0.2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Torn down by hand because Build constructs the new AdsScene before the pointer lets go
        // of the old one, and the two would otherwise exist together for a moment.
        ads.reset();
        scene.Step();
        AdsSceneSettings settings;
        settings.ads.rewardPriority = c.priority;
        Ready(settings);
        ASSERT_TRUE(ads->ads().isRewardAdAvailable());
        int paid = 0;
        ads->ads().onRewardCompletCallback = [&paid] { ++paid; };
        ads->ads().showRewardAd(false);
        Step(c.watched);
        auto video = RewardedVideoUI::Inst();
        ASSERT_NE(video, nullptr);
        video->Close();
        EXPECT_EQ(paid, 0) << "nothing is paid inside the frame's updates";
        scene.Step();
        EXPECT_EQ(paid, c.paid);
        scene.Step(30);
        EXPECT_EQ(paid, c.paid) << "paid once";
        // Looks at the network that played the video: its unit is used up and has not reloaded
        // yet, even after the 31 frames since closing.
        const bool admobSide = c.priority == AdsPriority::Admob;
        EXPECT_EQ(admobSide ? ads->admob().sdk().IsReady(AdFormat::Rewarded)
                            : ads->video().is_reward_ready(),
                  false);
        Step(2);
        EXPECT_TRUE(ads->ads().isRewardAdAvailable()) << "the rewarded unit reloads after closing";
    }
}

// The reward callback serves one video. The second is also watched to the end but sets no
// callback, so a count of 2 would mean the first callback had been kept.
TEST_F(AdsScenario, AVideoShownWithoutACallbackDoesNotPayAnEarlierOne) {
    Ready();
    int paid = 0;
    ads->ads().onRewardCompletCallback = [&paid] { ++paid; };
    ads->ads().showRewardAd(false);
    Step(RewardedVideoUI::kLength + 0.2);
    RewardedVideoUI::Inst()->Close();
    Step(2);
    ads->ads().showRewardAd(false);  // a game-result video: no reward asked for
    Step(RewardedVideoUI::kLength + 0.2);
    RewardedVideoUI::Inst()->Close();
    Step(0.1);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsScenario, RewardFallsBackAndIsUnavailableWhileNothingIsLoaded) {
    BuildConsented();
    EXPECT_FALSE(ads->ads().isRewardAdAvailable()) << "nothing loaded before the networks start";
    Step(2.5);
    // AdMob has a loaded unit here, so it is chosen and then fails. That differs from having
    // nothing loaded, the case further down in which the second network takes over.
    ads->admob().sdk().FailNextShow(AdFormat::Rewarded);
    int paid = 0;
    bool gone = false;
    ads->ads().onRewardCompletCallback = [&paid] { ++paid; };
    ads->ads().showRewardAd(false, [&gone] { gone = true; });
    Step(0.1);
    EXPECT_EQ(RewardedVideoUI::Inst(), nullptr) << "a failed show still counts as AdMob's try";
    EXPECT_TRUE(gone) << "a failed show is over for its caller";
    // Assigned afresh for the next video instead of counting on the one set before the failed
    // show.
    ads->ads().onRewardCompletCallback = [&paid] { ++paid; };
    // Makes the reload after the failed show fail as well, so that two seconds later AdMob has no
    // video to offer.
    ads->admob().sdk().FailLoads(AdFormat::Rewarded, true);
    Step(2);
    ASSERT_FALSE(ads->admob().CanShowRewarded());
    ads->ads().showRewardAd(false);
    Step(0.1);
    ASSERT_NE(RewardedVideoUI::Inst(), nullptr) << "the second network stands in";
    Step(RewardedVideoUI::kLength + 0.2);
    RewardedVideoUI::Inst()->Close();
    Step(0.1);
    // Counts over both attempts: the failed show added nothing and the second network's video paid
    // once.
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsScenario, AppOpenAdvertOnlyFromTheSecondStartAndWhenTheServerAllowsIt) {
    struct Case {
        const char* name;
        int earlierStarts;
        bool allowed;
        bool shown;
    };
    const Case cases[] = {
        {"first start", 0, true, false},
        {"second start", 1, true, true},
        {"second start, not allowed", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.reset();
        scene.Step();
        // Assigned into the same object after the old advert scene is gone, so each case starts
        // with no stored launches or consent.
        prefs = MemoryPreferences{};
        if (c.earlierStarts > 0) prefs.SetInt(prefkey::kAppLaunchCounter, c.earlierStarts);
        openAppAds = c.allowed;
        BuildConsented();
        Step(2.5);
        // The counter goes up by one on every start, whether or not an advert shows: 0 becomes 1
        // on the first, and 1 becomes 2 even when the server forbids it.
        EXPECT_EQ(prefs.IntOr(prefkey::kAppLaunchCounter, 0), c.earlierStarts + 1);
        EXPECT_EQ(HouseAdvertUI::Inst() != nullptr, c.shown);
        EXPECT_EQ(ads->openAdDummyShown(), c.shown);
        if (!c.shown) continue;
        HouseAdvertUI::Inst()->Close();
        EXPECT_FALSE(ads->openAdDummyShown());
        // Longer than the 2.5 seconds in which the first one appeared, so a repeat would have had
        // time to show.
        Step(3);
        EXPECT_EQ(HouseAdvertUI::Inst(), nullptr) << "one app-open advert per start";
    }
}

TEST_F(AdsScenario, HideModeSuppressesEverythingButRewardedVideos) {
    AdsSceneSettings settings;
    settings.ads.adsHideMode = true;
    // Three earlier starts, with openAppAds left true, would normally bring an app-open advert;
    // its absence below therefore comes from hide mode.
    prefs.SetInt(prefkey::kAppLaunchCounter, 3);
    Ready(settings);
    EXPECT_FALSE(ads->ads().isAdsVisible());
    EXPECT_EQ(HouseAdvertUI::Inst(), nullptr) << "no app-open advert";
    EXPECT_FALSE(ads->ads().isNativeAdLoadded);
    ads->ads().ADMOB_ShowBanner(BannerPosition::TopRight);
    ads->ads().showInterstitialAd(false);
    Step(2);
    EXPECT_FALSE(ads->admob().hasBanner());
    EXPECT_EQ(HouseAdvertUI::Inst(), nullptr);
    ads->ads().showRewardAd(false);
    Step(0.1);
    EXPECT_NE(RewardedVideoUI::Inst(), nullptr);
}

TEST_F(AdsScenario, NoNetworkRequestsNoBannerOrInterstitialButStillTriesVideos) {
    Ready();
    // Cut only after Ready, when the units are already loaded, so the refusals below come from the
    // reachability answer and not from empty networks.
    reachable = false;
    ads->ads().ADMOB_ShowBanner(BannerPosition::Bottom);
    ads->ads().showInterstitialAd(false);
    Step(0.1);
    EXPECT_FALSE(ads->admob().hasBanner());
    EXPECT_EQ(HouseAdvertUI::Inst(), nullptr);
    ads->ads().showRewardAd(false);
    Step(0.1);
    EXPECT_NE(RewardedVideoUI::Inst(), nullptr);
}

// Follows a banner through its states: requested but not loaded, loaded and visible, hidden but
// kept, visible again, destroyed. The second argument of ADMOB_BannerVisibility makes the
// difference between hiding and destroying.
TEST_F(AdsScenario, BannerLoadsHidesAndIsDestroyed) {
    Ready();
    ads->ads().ADMOB_ShowBanner(BannerPosition::TopRight);
    EXPECT_TRUE(ads->admob().bannerShown());
    EXPECT_FALSE(ads->admob().isBannerLoad());
    Step(2);
    EXPECT_TRUE(ads->admob().isBannerLoad());
    EXPECT_TRUE(Layer("Banner")->activeSelf());
    ads->ads().ADMOB_BannerVisibility(false, false);
    EXPECT_FALSE(Layer("Banner")->activeSelf());
    EXPECT_TRUE(ads->admob().hasBanner());
    ads->ads().ADMOB_BannerVisibility(true, false);
    EXPECT_TRUE(Layer("Banner")->activeSelf());
    ads->ads().ADMOB_BannerVisibility(false, true);
    EXPECT_FALSE(ads->admob().hasBanner());
}

// Uses Build, not BuildConsented, so no answer is stored. The three seconds exceed the time Ready
// needs, which shows that AdMob is held back by the form and is not merely slow.
TEST_F(AdsScenario, ConsentFormShowsOnceThenAdmobStarts) {
    Build();
    Step(3);
    ASSERT_NE(ConsentFormUI::Inst(), nullptr);
    EXPECT_FALSE(ads->admob().isInitialized()) << "AdMob waits for the consent step";
    EXPECT_FALSE(prefs.Has(prefkey::kGdprRequest));
    EXPECT_TRUE(scene.TapPath("AdScreens/ConsentForm/panel/refuse"));
    Step(1);
    EXPECT_EQ(ConsentFormUI::Inst(), nullptr);
    // Refusing stores 1 as well: the key records that the question was settled, not which answer
    // was given.
    EXPECT_EQ(prefs.IntOr(prefkey::kGdprRequest, 0), 1);
    EXPECT_TRUE(ads->admob().isInitialized());

    ads.reset();
    scene.Step();
    Build();
    Step(1);
    EXPECT_EQ(ConsentFormUI::Inst(), nullptr) << "answered on an earlier start";
    EXPECT_TRUE(ads->admob().isInitialized());
}

TEST_F(AdsScenario, ConsentFailuresStillStartAdmob) {
    // The first pass fails the information update, the second the loading of the form. Preferences
    // are cleared each time, or the key stored by the first pass would let the second skip the
    // consent step.
    for (const bool infoFails : {true, false}) {
        ads.reset();
        scene.Step();
        prefs = MemoryPreferences{};
        AdsSceneSettings settings;
        settings.consent.failInfoUpdate = infoFails;
        settings.consent.failFormLoad = !infoFails;
        Build(settings);
        Step(1);
        EXPECT_EQ(ConsentFormUI::Inst(), nullptr);
        EXPECT_TRUE(ads->admob().isInitialized());
        EXPECT_EQ(prefs.IntOr(prefkey::kGdprRequest, 0), 1);
    }
}

TEST_F(AdsScenario, NativeAdvertReachesTheFacadeAndAFailedStartLoadsNothing) {
    Ready();
    // Must hold before the next check, which dereferences _nativeAd.
    ASSERT_TRUE(ads->ads().isNativeAdLoadded);
    EXPECT_FALSE(ads->ads()._nativeAd->headline.empty());

    ads.reset();
    scene.Step();
    prefs.SetInt(prefkey::kGdprRequest, 1);
    Build();
    // Set between Build and the first frame, because initialising happens in the frames that
    // follow. The wait matches the one in Ready, so a start that worked would have finished by
    // then.
    ads->admob().sdk().FailInitialize(true);
    Step(2.5);
    EXPECT_FALSE(ads->admob().isInitialized());
    EXPECT_FALSE(ads->ads().isNativeAdLoadded);
    EXPECT_TRUE(ads->ads().isRewardAdAvailable()) << "the second network starts on its own";
}

}  // namespace
}  // namespace corvanta
