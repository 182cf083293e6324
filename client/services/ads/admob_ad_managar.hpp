#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/model/state/preference_store.hpp"
#include "client/services/ads/ad_format.hpp"
#include "client/services/ads/dev_ad_sdk.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// Advert unit ids of one platform.
struct AdmobUnits {
    std::string appOpen, banner, interstitial, interstitialOnly, rewarded, native;
};

// AdMob's published test units, used in test mode and as the development build's units.
AdmobUnits AdmobTestUnits();

struct AdmobSettings {
    AdmobUnits android = AdmobTestUnits();
    AdmobUnits ios = AdmobTestUnits();
    std::int32_t launchCounterStart = 0;  // "app_launch_counter" before the first start
    bool ios_ = false;                    // built for iOS
    DevAdSdk::Options sdk{"AdMob", 0.5, 1.5};
};

// What the AdMob side reads of the facade and the session.
struct AdmobContext {
    std::function<bool()> adsVisible;
    std::function<bool()> openAppAdsAllowed;  // the server configuration's `openAppAds`
    std::function<void(bool shown)> showOpenAdDummy;
    std::function<void(const NativeAd&)> nativeAdLoaded;
    std::function<void(bool shown, BannerPosition position, bool loaded)> bannerChanged;
};

// The AdMob side of the advert facade, over the development network.
class AdmobAdManagar : public engine::SingleInstance<AdmobAdManagar> {
  public:
    AdmobAdManagar(AdmobSettings settings, PreferenceStore& prefs, AdmobContext context);

    DevAdSdk& sdk() { return sdk_; }
    void SetTestMode(bool on) { adsTestMode_ = on; }

    // Once, after the consent step.
    void InitializeAds();
    bool isInitialized() const { return _isInitialized; }
    std::int32_t app_launch_counter() const { return app_launch_counter_; }

    // `gone` runs once the shown advert has closed (or failed to show).
    bool ShowInterstitial(bool interstitialOnly, std::function<void()> gone = {});
    bool CanShowRewarded() const { return _isInitialized && sdk_.IsReady(AdFormat::Rewarded); }
    bool ShowRewarded(std::function<void()> completion, std::function<void()> gone = {});
    void ShowBanner(BannerPosition position);
    void BannerVisibility(bool visible, bool destroy);
    bool isBannerLoad() const { return isBannerLoad_; }
    bool hasBanner() const { return banner_.has_value(); }
    bool bannerShown() const { return banner_ && banner_->shown; }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Routine CheckAppOpen();
    void Loaded(AdFormat format, bool ok, const std::string& error);
    void Closed(AdFormat format);
    void ReportBanner();
    const AdmobUnits& units() const { return units_; }

    AdmobSettings settings_;
    PreferenceStore& prefs_;
    AdmobContext context_;
    DevAdSdk sdk_;
    AdmobUnits units_;
    bool adsTestMode_ = false;
    bool _isInitialized = false;
    bool initializeAsked_ = false;
    std::int32_t app_launch_counter_ = 0;
    double _adLastShowTime = -1;
    bool isBannerLoad_ = false;
    struct Banner {
        BannerPosition position;
        bool shown = true;
    };
    std::optional<Banner> banner_;
    bool rewardClose = false;
    bool rewardFinish = false;
    std::function<void()> rewardCompletion_;
};

}  // namespace corvanta
