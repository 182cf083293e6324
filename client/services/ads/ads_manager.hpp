#pragma once

#include <functional>
#include <optional>

#include "client/services/ads/ad_format.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

class AdmobAdManagar;
class VideoAdManager;

struct AdsSettings {
    bool adsTestMode = false;
    bool adsHideMode = false;
    AdsPriority interstitialPriority = AdsPriority::Admob;
    AdsPriority rewardPriority = AdsPriority::Admob;
};

// The one advert facade every screen calls: priorities and fallbacks between the two network
// sides, either of which may be absent.
class AdsManager : public engine::SingleInstance<AdsManager> {
  public:
    AdsManager(AdsSettings settings, std::function<bool()> networkReachable);

    void SetNetworks(AdmobAdManagar* admob, VideoAdManager* video);
    const AdsSettings& settings() const { return settings_; }

    // Set by a caller right before it asks for a rewarded video; a video shown without one set
    // pays nothing, and each callback pays at most once.
    std::function<void()> onRewardCompletCallback;

    bool isAdsVisible() const { return !settings_.adsHideMode; }
    void ADMOB_ShowBanner(BannerPosition position);
    void ADMOB_BannerVisibility(bool isVisible, bool destroy);
    // Each show answers whether an advert is showing; `closed` then runs once it has gone.
    bool showInterstitialAd(bool isOnlyAdmob, std::function<void()> closed = {});
    bool showInterstitialOnlyAd(bool isOnlyAdmob, std::function<void()> closed = {});
    bool isRewardAdAvailable() const;
    bool showRewardAd(bool isOnlyAdmob, std::function<void()> closed = {});

    // The last native advert AdMob delivered.
    std::optional<NativeAd> _nativeAd;
    bool isNativeAdLoadded = false;
    void NativeAdLoaded(const NativeAd& ad);

  private:
    bool ShowInterstitial(bool isOnlyAdmob, bool interstitialOnlyUnit,
                          const std::function<void()>& closed);
    bool TryAdmobReward(const std::function<void()>& completion,
                        const std::function<void()>& closed);
    bool TryVideoReward(const std::function<void()>& completion,
                        const std::function<void()>& closed);

    AdsSettings settings_;
    std::function<bool()> networkReachable_;
    engine::Handle<AdmobAdManagar> admob_;  // `_admob_manager`
    engine::Handle<VideoAdManager> video_;  // `_video_manager`
};

}  // namespace corvanta
