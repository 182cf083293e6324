/*
 * Runs interstitial and rewarded adverts through the development network and keeps the next one
 * loading. Start picks the platform's placements and initialises the network, whose success
 * callback begins the first loads. When a shown advert closes, ShowComplete loads that format
 * again and, for a rewarded one, sets two flags. LateUpdate turns those flags into the reward
 * callback, so the reward is paid from the frame loop and not inside the advert's close handler.
 */
#include "client/services/ads/video_ad_manager.hpp"

#include "engine/core/log.hpp"

namespace corvanta {

VideoAdManager::VideoAdManager(VideoAdSettings settings, std::function<bool()> adsVisible)
    : settings_(std::move(settings)),
      adsVisible_(std::move(adsVisible)),
      sdk_(*this, settings_.sdk) {
    sdk_.onLoaded = [](AdFormat f, bool ok, const std::string& error) {
        if (!ok)
            engine::LogWarn("Video network " + std::string(FormatName(f)) +
                            " failed to load: " + error);
    };
    sdk_.onShowFailed = [this](AdFormat f, const std::string& error) {
        engine::LogWarn("Video network " + std::string(FormatName(f)) +
                        " failed to show: " + error);
        // A format that failed to show is loaded again at once, so a later request can find one
        // ready.
        sdk_.Load(f);
    };
}

void VideoAdManager::Start() {
    placements_ = settings_.ios_ ? settings_.ios : settings_.android;
    // The network is told consent is given under both metadata keys, whatever the player chose.
    engine::LogInfo("Video network metadata: gdpr.consent=true, privacy.consent=true");
    engine::LogInfo("Video network initialising game " + placements_.gameId +
                    (testMode_ ? " in test mode" : ""));
    sdk_.Initialize([this](bool ok) {
        if (!ok) {
            engine::LogWarn("Video network initialisation failed.");
            return;
        }
        // Interstitials wait on adsVisible_, while rewarded videos are loaded regardless of it.
        if (adsVisible_()) sdk_.Load(AdFormat::Interstitial);
        sdk_.Load(AdFormat::Rewarded);
    });
}

bool VideoAdManager::ShowInterstitial(std::function<void()> gone) {
    AdShowing showing;
    showing.closed = [this, gone = std::move(gone)](bool completed) {
        ShowComplete(AdFormat::Interstitial, completed);
        if (gone) gone();
    };
    if (sdk_.Show(AdFormat::Interstitial, std::move(showing))) return true;
    sdk_.Load(AdFormat::Interstitial);
    return false;
}

bool VideoAdManager::ShowRewarded(std::function<void()> completion, std::function<void()> gone) {
    if (!sdk_.IsReady(AdFormat::Rewarded)) {
        sdk_.Load(AdFormat::Rewarded);
        return false;
    }
    // Stored only after the readiness check, so a call that finds no video leaves an earlier
    // completion in place.
    rewardCompletion_ = std::move(completion);
    AdShowing showing;
    showing.closed = [this, gone = std::move(gone)](bool completed) {
        ShowComplete(AdFormat::Rewarded, completed);
        if (gone) gone();
    };
    return sdk_.Show(AdFormat::Rewarded, std::move(showing));
}

// Both reward flags come from the show-complete event.
void VideoAdManager::ShowComplete(AdFormat placement, bool completed) {
    if (placement == AdFormat::Rewarded) {
        rewardClose = true;
        rewardFinish = completed;
    }
    sdk_.Load(placement);
}

void VideoAdManager::LateUpdate() {
    // A video closed early has rewardFinish false and pays nothing. The exchange empties
    // rewardCompletion_ before the call, so the callback runs at most once and may itself start
    // another video without losing the new completion.
    if (rewardClose && rewardFinish) {
        rewardFinish = false;
        if (auto completion = std::exchange(rewardCompletion_, nullptr)) completion();
    }
    rewardClose = false;
}

}  // namespace corvanta
