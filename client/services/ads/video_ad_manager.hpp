/*
 * Declares the second network's placements, settings and manager, which keeps its own SDK instance
 * and hands a reward from the advert's close event to the next LateUpdate.
 */
#pragma once

#include <functional>
#include <string>

#include "client/services/ads/dev_ad_sdk.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

struct VideoAdPlacements {
    std::string gameId, banner, interstitial, rewarded;
};

struct VideoAdSettings {
    VideoAdPlacements android{"---Insert Android App id---", "Banner_Android",
                              "Interstitial_Android", "Rewarded_Android"};
    VideoAdPlacements ios{"---Insert iOS App id---", "Banner_iOS", "Interstitial_iOS",
                          "Rewarded_iOS"};
    // Selects which of the two placement sets Start copies into placements_.
    bool ios_ = false;
    DevAdSdk::Options sdk{"Video network", 0.5, 1.5};
};

// The second advert network's side of the facade (interstitials and rewarded videos), over
// the development network.
class VideoAdManager : public engine::SingleInstance<VideoAdManager> {
  public:
    VideoAdManager(VideoAdSettings settings, std::function<bool()> adsVisible);

    DevAdSdk& sdk() { return sdk_; }
    // Start reads the flag for its log line, so set it before then.
    void SetTestMode(bool on) { testMode_ = on; }
    // The strings are empty until Start has run.
    const VideoAdPlacements& placements() const { return placements_; }

    bool is_interstitial_ready() const { return sdk_.IsReady(AdFormat::Interstitial); }
    bool is_reward_ready() const { return sdk_.IsReady(AdFormat::Rewarded); }
    // `gone` runs once the shown advert has closed (or failed to show).
    bool ShowInterstitial(std::function<void()> gone = {});
    // False means no video was shown. The completion runs only for a video that reported itself
    // completed.
    bool ShowRewarded(std::function<void()> completion, std::function<void()> gone = {});

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void ShowComplete(AdFormat placement, bool completed);

    VideoAdSettings settings_;
    std::function<bool()> adsVisible_;
    // Must stay declared after settings_, because it is built from settings_.sdk and members are
    // initialised in declaration order.
    DevAdSdk sdk_;
    VideoAdPlacements placements_;
    bool testMode_ = false;
    // ShowComplete sets this flag and LateUpdate clears it every time it runs.
    bool rewardClose = false;
    bool rewardFinish = false;
    std::function<void()> rewardCompletion_;
};

}  // namespace corvanta
