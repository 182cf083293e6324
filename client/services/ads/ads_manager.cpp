/*
 * Routes each advert request to one of two network sides and turns to the second when the first
 * shows nothing. Requests to show a banner or an interstitial must first pass the visibility and
 * network checks; rewarded requests go straight to the sides. The first side to answer true ends
 * the search. SetNetworks must run before anything can show, because a side that is not set is
 * skipped.
 */
#include "client/services/ads/ads_manager.hpp"

#include <memory>

#include "client/services/ads/admob_ad_managar.hpp"
#include "client/services/ads/video_ad_manager.hpp"

namespace corvanta {

AdsManager::AdsManager(AdsSettings settings, std::function<bool()> networkReachable)
    : settings_(settings), networkReachable_(std::move(networkReachable)) {}

// Either side may be null. The test mode is handed on here because the constructor does not know
// the sides yet.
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

// Neither check applies here, so a banner can still be hidden or destroyed while the device is
// offline or adverts are hidden.
void AdsManager::ADMOB_BannerVisibility(bool isVisible, bool destroy) {
    if (auto admob = admob_.get()) admob->BannerVisibility(isVisible, destroy);
}

bool AdsManager::showInterstitialAd(bool isOnlyAdmob, std::function<void()> closed) {
    return ShowInterstitial(isOnlyAdmob, false, closed);
}

bool AdsManager::showInterstitialOnlyAd(bool isOnlyAdmob, std::function<void()> closed) {
    return ShowInterstitial(isOnlyAdmob, true, closed);
}

bool AdsManager::ShowInterstitial(bool isOnlyAdmob, bool interstitialOnlyUnit,
                                  const std::function<void()>& closed) {
    // This early false leaves `closed` uncalled, so the caller has to carry on by itself.
    if (!isAdsVisible() || !networkReachable_()) return false;
    AdmobAdManagar* admob = admob_.get();
    VideoAdManager* video = video_.get();
    if (settings_.interstitialPriority == AdsPriority::Admob) {
        if (admob && admob->ShowInterstitial(interstitialOnlyUnit, closed)) return true;
        return video && !isOnlyAdmob && video->ShowInterstitial(closed);
    }
    // With isOnlyAdmob set this line is passed over and AdMob is the one side asked, whatever the
    // priority.
    if (!isOnlyAdmob && video && video->ShowInterstitial(closed)) return true;
    return admob && admob->ShowInterstitial(interstitialOnlyUnit, closed);
}

bool AdsManager::isRewardAdAvailable() const {
    if (auto admob = admob_.get(); admob && admob->CanShowRewarded()) return true;
    auto video = video_.get();
    return video && video->is_reward_ready();
}

// Rewarded videos show even while adverts are hidden.
bool AdsManager::showRewardAd(bool isOnlyAdmob, std::function<void()> closed) {
    // Taken now, so a later video nobody asked a reward for pays nothing.
    auto callback =
        std::make_shared<std::function<void()>>(std::exchange(onRewardCompletCallback, nullptr));
    // Both sides may receive a copy of this function, and the shared pointer makes the copies
    // empty one common slot. The slot is emptied before the reward is paid, so a second call finds
    // nothing to pay.
    const std::function<void()> completion = [callback] {
        if (auto pay = std::exchange(*callback, nullptr)) pay();
    };
    if (settings_.rewardPriority == AdsPriority::VideoAds) {
        if (!isOnlyAdmob && TryVideoReward(completion, closed)) return true;
        return TryAdmobReward(completion, closed);
    }
    if (TryAdmobReward(completion, closed)) return true;
    return !isOnlyAdmob && TryVideoReward(completion, closed);
}

bool AdsManager::TryAdmobReward(const std::function<void()>& completion,
                                const std::function<void()>& closed) {
    auto admob = admob_.get();
    return admob && admob->ShowRewarded(completion, closed);
}

bool AdsManager::TryVideoReward(const std::function<void()>& completion,
                                const std::function<void()>& closed) {
    auto video = video_.get();
    return video && video->ShowRewarded(completion, closed);
}

void AdsManager::NativeAdLoaded(const NativeAd& ad) {
    _nativeAd = ad;
    isNativeAdLoadded = true;
}

}  // namespace corvanta
