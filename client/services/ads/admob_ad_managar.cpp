/*
 * Runs the AdMob side of the adverts: full-screen formats are loaded ahead of need and loaded
 * again once they close. Start picks the unit set and counts the launch, and has to come before
 * InitializeAds, whose callback uses that count and opens the gate the show methods check. Rewards
 * take a longer path: the video's callbacks just set flags, and LateUpdate pays.
 */
#include "client/services/ads/admob_ad_managar.hpp"

#include "client/model/state/preference_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/core/log.hpp"

namespace corvanta {

AdmobUnits AdmobTestUnits() {
    return {"ca-app-pub-3940256099942544/9257395921", "ca-app-pub-3940256099942544/6300978111",
            "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/1033173712",
            "ca-app-pub-3940256099942544/5224354917", "ca-app-pub-3940256099942544/2247696110"};
}

AdmobAdManagar::AdmobAdManagar(AdmobSettings settings, PreferenceStore& prefs, AdmobContext context)
    : settings_(std::move(settings)),
      prefs_(prefs),
      context_(std::move(context)),
      sdk_(*this, settings_.sdk) {
    sdk_.onLoaded = [this](AdFormat f, bool ok, const std::string& error) { Loaded(f, ok, error); };
    sdk_.onShowFailed = [this](AdFormat f, const std::string& error) {
        engine::LogWarn("AdMob " + std::string(FormatName(f)) + " failed to show: " + error);
        // CheckAppOpen switches this on before showing, so a failed show has to switch it off.
        if (f == AdFormat::AppOpen && context_.showOpenAdDummy) context_.showOpenAdDummy(false);
        sdk_.Load(f);
    };
}

void AdmobAdManagar::Start() {
    // With a start of 0 and nothing stored, the first launch counts as 1, and InitializeAds then
    // leaves the app-open check out.
    app_launch_counter_ =
        prefs_.IntOr(prefkey::kAppLaunchCounter, settings_.launchCounterStart) + 1;
    prefs_.SetInt(prefkey::kAppLaunchCounter, app_launch_counter_);
    prefs_.Flush();
    units_ = adsTestMode_ ? AdmobTestUnits() : (settings_.ios_ ? settings_.ios : settings_.android);
}

void AdmobAdManagar::InitializeAds() {
    if (initializeAsked_) return;
    // Set before the SDK answers and not cleared when it fails, so later calls do not ask again.
    initializeAsked_ = true;
    sdk_.Initialize([this](bool ok) {
        if (!ok) {
            engine::LogWarn("Google Mobile Ads initialization failed.");
            return;
        }
        engine::LogInfo("Adapter " + sdk_.network() + " (development) is Ready");
        _isInitialized = true;
        // Visibility gates the first four loads; the rewarded video below loads either way.
        if (context_.adsVisible()) {
            sdk_.Load(AdFormat::Native);
            sdk_.Load(AdFormat::AppOpen);
            sdk_.Load(AdFormat::Interstitial);
            sdk_.Load(AdFormat::InterstitialOnly);
            if (app_launch_counter_ > 1) StartRoutine(CheckAppOpen());
        }
        sdk_.Load(AdFormat::Rewarded);
    });
}

// At most one app-open advert per start: the check ends once one could be shown.
engine::Routine AdmobAdManagar::CheckAppOpen() {
    for (;;) {
        // Polled every 0.2 s of real time for as long as ads are hidden or no advert is loaded.
        if (_isInitialized && context_.adsVisible() && sdk_.IsReady(AdFormat::AppOpen)) break;
        co_await engine::WaitRealtime(0.2);
    }
    // Asked once, with an advert ready: a refusal ends the check without showing it.
    if (!context_.openAppAdsAllowed || !context_.openAppAdsAllowed()) co_return;
    if (context_.showOpenAdDummy) context_.showOpenAdDummy(true);
    AdShowing showing;
    showing.closed = [this](bool) {
        if (context_.showOpenAdDummy) context_.showOpenAdDummy(false);
        Closed(AdFormat::AppOpen);
    };
    sdk_.Show(AdFormat::AppOpen, std::move(showing));
    _adLastShowTime = time().unscaledTime;
}

void AdmobAdManagar::Loaded(AdFormat format, bool ok, const std::string& error) {
    if (!ok) {
        engine::LogWarn("AdMob " + std::string(FormatName(format)) + " failed to load: " + error);
        if (format == AdFormat::Banner) {
            isBannerLoad_ = false;
            ReportBanner();
        }
        return;
    }
    if (format == AdFormat::Banner) {
        isBannerLoad_ = true;
        ReportBanner();
    } else if (format == AdFormat::Native && context_.nativeAdLoaded) {
        context_.nativeAdLoaded(
            {sdk_.network(), "Corvanta Solitaire", "Development advert", "INSTALL", "App/icon"});
    }
}

void AdmobAdManagar::Closed(AdFormat format) {
    sdk_.Load(format);
}

bool AdmobAdManagar::ShowInterstitial(bool interstitialOnly, std::function<void()> gone) {
    if (!_isInitialized) return false;
    const AdFormat format = interstitialOnly ? AdFormat::InterstitialOnly : AdFormat::Interstitial;
    AdShowing showing;
    showing.closed = [this, format, gone = std::move(gone)](bool) {
        Closed(format);
        if (gone) gone();
    };
    // Without a ready advert the caller gets false, and a load is started for a later try.
    if (sdk_.Show(format, std::move(showing))) return true;
    engine::LogInfo("Interstitial ad is not ready yet.");
    sdk_.Load(format);
    return false;
}

bool AdmobAdManagar::ShowRewarded(std::function<void()> completion, std::function<void()> gone) {
    if (!_isInitialized) return false;
    if (!sdk_.IsReady(AdFormat::Rewarded)) {
        sdk_.Load(AdFormat::Rewarded);
        return false;
    }
    // Kept as a member because LateUpdate calls it after this method has returned; a new video
    // replaces one left unpaid.
    rewardCompletion_ = std::move(completion);
    AdShowing showing;
    showing.earned = [this] { rewardFinish = true; };
    showing.closed = [this, gone = std::move(gone)](bool) {
        rewardClose = true;
        Closed(AdFormat::Rewarded);
        if (gone) gone();
    };
    return sdk_.Show(AdFormat::Rewarded, std::move(showing));
}

// The reward is paid after the updates of the frame in which the video closed, and only when
// it was watched to the end.
void AdmobAdManagar::LateUpdate() {
    if (rewardClose && rewardFinish) {
        rewardFinish = false;
        // Emptied before the call, so a completion that starts another video can store its own.
        if (auto completion = std::exchange(rewardCompletion_, nullptr)) completion();
    }
    // Cleared each frame: a video closed early pays nothing and leaves no close behind for a later
    // one.
    rewardClose = false;
}

void AdmobAdManagar::ShowBanner(BannerPosition position) {
    if (units_.banner.empty() || !_isInitialized) return;
    banner_ = Banner{position, true};
    // Cleared before the report, so the listener first hears of a banner that is shown but not
    // loaded; Loaded reports again later.
    isBannerLoad_ = false;
    ReportBanner();
    sdk_.Load(AdFormat::Banner);
}

void AdmobAdManagar::BannerVisibility(bool visible, bool destroy) {
    if (!banner_) return;
    banner_->shown = visible;
    if (destroy) {
        // A destroyed banner is reported as hidden at the bottom, and visibility calls do nothing
        // until ShowBanner makes a new one.
        banner_.reset();
        isBannerLoad_ = false;
    }
    ReportBanner();
}

void AdmobAdManagar::ReportBanner() {
    if (!context_.bannerChanged) return;
    context_.bannerChanged(banner_ && banner_->shown,
                           banner_ ? banner_->position : BannerPosition::Bottom, isBannerLoad_);
}

}  // namespace corvanta
