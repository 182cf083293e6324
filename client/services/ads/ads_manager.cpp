#include "client/services/ads/ads_manager.hpp"

#include <memory>

#include "client/services/ads/admob_ad_managar.hpp"
#include "client/services/ads/video_ad_manager.hpp"

namespace corvanta {

AdsManager::AdsManager(AdsSettings settings, std::function<bool()> networkReachable)
    : settings_(settings), networkReachable_(std::move(networkReachable)) {}

void AdsManager::SetNetworks(AdmobAdManagar* admob, VideoAdManager* video) {
    admob_ = engine::Handle<AdmobAdManagar>(admob);
    video_ = engine::Handle<VideoAdManager>(video);
    if (admob) admob->SetTestMode(settings_.adsTestMode);
    if (video) video->SetTestMode(settings_.adsTestMode);
}

void AdsManager::ADMOB_ShowBanner(BannerPosition position) {
    if (!isAdsVisible() || !networkReachable_()) return;
    if (auto admob = admob_.get()) admob->ShowBanner(position);
}

void AdsManager::ADMOB_BannerVisibility(bool isVisible, bool destroy) {
    if (auto admob = admob_.get()) admob->BannerVisibility(isVisible, destroy);
}

void AdsManager::showInterstitialAd(bool isOnlyAdmob) {
    ShowInterstitial(isOnlyAdmob, false);
}

void AdsManager::showInterstitialOnlyAd(bool isOnlyAdmob) {
    ShowInterstitial(isOnlyAdmob, true);
}

void AdsManager::ShowInterstitial(bool isOnlyAdmob, bool interstitialOnlyUnit) {
    if (!isAdsVisible() || !networkReachable_()) return;
    AdmobAdManagar* admob = admob_.get();
    VideoAdManager* video = video_.get();
    if (settings_.interstitialPriority == AdsPriority::Admob) {
        const bool shown = admob && admob->ShowInterstitial(interstitialOnlyUnit);
        if (!shown && video && !isOnlyAdmob) video->ShowInterstitial();
    } else {
        const bool shown = !isOnlyAdmob && video && video->ShowInterstitial();
        if (!shown && admob) admob->ShowInterstitial(interstitialOnlyUnit);
    }
}

bool AdsManager::isRewardAdAvailable() const {
    if (auto admob = admob_.get(); admob && admob->CanShowRewarded()) return true;
    auto video = video_.get();
    return video && video->is_reward_ready();
}

// Rewarded videos show even while adverts are hidden.
void AdsManager::showRewardAd(bool isOnlyAdmob) {
    // Taken now, so a later video nobody asked a reward for pays nothing.
    auto callback =
        std::make_shared<std::function<void()>>(std::exchange(onRewardCompletCallback, nullptr));
    const std::function<void()> completion = [callback] {
        if (auto pay = std::exchange(*callback, nullptr)) pay();
    };
    if (settings_.rewardPriority == AdsPriority::VideoAds) {
        const bool shown = !isOnlyAdmob && TryVideoReward(completion);
        if (!shown) TryAdmobReward(completion);
    } else {
        const bool shown = TryAdmobReward(completion);
        if (!shown && !isOnlyAdmob) TryVideoReward(completion);
    }
}

bool AdsManager::TryAdmobReward(const std::function<void()>& completion) {
    auto admob = admob_.get();
    return admob && admob->ShowRewarded(completion);
}

bool AdsManager::TryVideoReward(const std::function<void()>& completion) {
    auto video = video_.get();
    return video && video->ShowRewarded(completion);
}

void AdsManager::NativeAdLoaded(const NativeAd& ad) {
    _nativeAd = ad;
    isNativeAdLoadded = true;
}

}  // namespace corvanta
