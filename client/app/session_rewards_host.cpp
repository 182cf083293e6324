/*
 * Passes the reward screens' requests on to the alert, the adverts manager and the dashboard,
 * looking each screen up at the moment of the call instead of keeping a pointer. If the screen is
 * absent, notices and dashboard refreshes are dropped silently, while the two requests sent
 * through the dashboard leave a warning in the log.
 */
#include "client/app/session_rewards_host.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/overlays/alert_ui.hpp"
#include "engine/core/log.hpp"

namespace corvanta {

SessionRewardsHost::SessionRewardsHost(SessionScene& session, const engine::gfx::Pictures& pictures,
                                       AdsManager& ads)
    : session_(session), pictures_(pictures), ads_(ads) {}

void SessionRewardsHost::ShowNotice(const std::string& text, double seconds) {
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
}

void SessionRewardsHost::showRewardAd(std::function<void()> completed) {
    // Set before the advert is requested, so the callback is in place even if the advert ends at
    // once; a second call replaces the callback of the first.
    ads_.onRewardCompletCallback = std::move(completed);
    ads_.showRewardAd(false);
}

void SessionRewardsHost::DashboardDataUI() {
    if (DashboardPort* dashboard = ScreenDirectory::Find(session_.gs().screens().dashboard)) {
        dashboard->DashboardDataUI();
    }
}

// The dashboard's waiting senders: it outlives the pop-ups that start them.
void SessionRewardsHost::earnRewardedforDailyWheelCoins() {
    if (auto dashboard = DashboardUI::Inst()) {
        dashboard->earnRewardedforDailyWheelCoins();
    } else {
        engine::LogWarn("No dashboard to send the wheel's extra coins request");
    }
}

void SessionRewardsHost::UpdateUserChips() {
    if (auto dashboard = DashboardUI::Inst()) {
        dashboard->UpdateUserChips();
    } else {
        engine::LogWarn("No dashboard to send the free chips request");
    }
}

}  // namespace corvanta
