#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/model/text/date_time.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

// What the reward screens ask of the session, the adverts and the dashboard around them. The
// scene's assembly implements it.
class RewardsHost {
  public:
    virtual ~RewardsHost() = default;

    virtual SessionState& state() = 0;
    virtual PreferenceStore& prefs() = 0;
    virtual const engine::gfx::Pictures& pictures() const = 0;
    virtual DateTime Now() const = 0;
    virtual void PlaySFX(std::int32_t id) = 0;
    // A whole number from 0 to bound - 1.
    virtual std::int32_t Draw(std::int32_t bound) = 0;
    virtual void CustomeEvents(const std::string& name) = 0;
    virtual void ShowNotice(const std::string& text, double seconds) = 0;

    // Adverts.
    virtual bool isRewardAdAvailable() const = 0;
    // Shows a rewarded video that may come from either network; `completed` runs once it has
    // been watched to the end.
    virtual void showRewardAd(std::function<void()> completed) = 0;
    virtual void showInterstitialAd() = 0;
    virtual void showInterstitialOnlyAd() = 0;

    // The dashboard: its player data and its waiting senders.
    virtual void DashboardDataUI() = 0;
    virtual void earnRewardedforDailyWheelCoins() = 0;
    virtual void UpdateUserChips() = 0;
};

}  // namespace corvanta
