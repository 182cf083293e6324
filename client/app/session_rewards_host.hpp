/*
 * Implements the reward screens' host interface by forwarding. State, preferences, time, sounds
 * and events go through the session's gs(), adverts go to the ads manager, and pictures come from
 * the reference given at construction. The calls that need an open screen are defined in the .cpp,
 * which looks the screen up each time. No session value is cached, so each read goes back to the
 * session.
 */
#pragma once

#include "client/rewards/rewards_host.hpp"
#include "client/services/ads/ads_manager.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

// The reward screens' view of the session, the adverts and the dashboard.
class SessionRewardsHost : public RewardsHost {
  public:
    SessionRewardsHost(SessionScene& session, const engine::gfx::Pictures& pictures,
                       AdsManager& ads);

    SessionState& state() override { return session_.gs().state(); }
    PreferenceStore& prefs() override { return session_.gs().prefs(); }
    const engine::gfx::Pictures& pictures() const override { return pictures_; }
    DateTime Now() const override { return session_.gs().Now(); }
    void PlaySFX(std::int32_t id) override { session_.gs().PlaySFX(id); }
    std::int32_t Draw(std::int32_t bound) override { return session_.gs().Draw(bound); }
    void CustomeEvents(const std::string& name) override { session_.gs().CustomeEvents(name); }
    void ShowNotice(const std::string& text, double seconds) override;
    bool isRewardAdAvailable() const override { return ads_.isRewardAdAvailable(); }
    void showRewardAd(std::function<void()> completed) override;
    void showInterstitialAd() override { ads_.showInterstitialAd(false); }
    void showInterstitialOnlyAd() override { ads_.showInterstitialOnlyAd(false); }
    void DashboardDataUI() override;
    void earnRewardedforDailyWheelCoins() override;
    void UpdateUserChips() override;

  private:
    // These three are borrowed: the session, the pictures and the ads manager must outlive this
    // host.
    SessionScene& session_;
    const engine::gfx::Pictures& pictures_;
    AdsManager& ads_;
};

}  // namespace corvanta
