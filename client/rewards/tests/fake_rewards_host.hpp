/*
 * Stands in for the session, the adverts and the dashboard so that the reward screens run without
 * them. State and preferences live inside the object; a test sets them before opening a screen and
 * then reads the requests back from the public lists and counters. Nothing here answers for the
 * server: a test that needs credited coins changes `state_` itself.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/rewards/rewards_host.hpp"

namespace corvanta {

// A host that records what the reward screens ask for; draws come from a script (0 when empty)
// and a rewarded video waits in `pendingVideo` until the test runs it.
class FakeRewardsHost : public RewardsHost {
  public:
    explicit FakeRewardsHost(const engine::gfx::Pictures& pictures) : pictures_(pictures) {}

    SessionState& state() override { return state_; }
    PreferenceStore& prefs() override { return prefs_; }
    const engine::gfx::Pictures& pictures() const override { return pictures_; }
    // A fixed clock, so a stored date can be compared as an exact string.
    DateTime Now() const override { return ParseDateTime("2026-12-24T09:05:07Z"); }
    void PlaySFX(std::int32_t id) override { sounds.push_back(id); }
    std::int32_t Draw(std::int32_t bound) override {
        if (draws.empty()) return 0;
        const std::int32_t v = draws.front();
        draws.pop_front();
        // The remainder keeps a scripted value below the bound: 7 drawn with a bound of 5 gives 2.
        return v % bound;
    }
    void CustomeEvents(const std::string& name) override { events.push_back(name); }
    void ShowNotice(const std::string& text, double seconds) override {
        notices.push_back(text);
        noticeSeconds = seconds;
    }
    bool isRewardAdAvailable() const override { return videoReady; }
    void showRewardAd(std::function<void()> completed) override {
        ++videosShown;
        // Holds one callback; a second video replaces it.
        pendingVideo = std::move(completed);
    }
    void showInterstitialAd() override { ++interstitials; }
    void showInterstitialOnlyAd() override { ++interstitialsOnly; }
    void DashboardDataUI() override { ++dashboardRefreshes; }
    void earnRewardedforDailyWheelCoins() override { ++wheelRewardSenders; }
    void UpdateUserChips() override { ++chipSenders; }

    SessionState state_;
    MemoryPreferences prefs_;
    std::deque<std::int32_t> draws;
    std::vector<std::int32_t> sounds;
    std::vector<std::string> events, notices;
    double noticeSeconds = 0;
    bool videoReady = true;
    int videosShown = 0, interstitials = 0, interstitialsOnly = 0, dashboardRefreshes = 0;
    int wheelRewardSenders = 0, chipSenders = 0;
    std::function<void()> pendingVideo;

  private:
    // Held by reference, so the pictures must outlive this host.
    const engine::gfx::Pictures& pictures_;
};

}  // namespace corvanta
