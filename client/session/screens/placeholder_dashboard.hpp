/*
 * Joins two ways of driving one screen: screen names arrive through a subscription held while the
 * component is enabled, and server-driven updates arrive through DashboardPort. Of the port's
 * calls, the data refresh and the social prompt have an effect here; the rest are accepted and
 * ignored.
 */
#pragma once

#include <functional>
#include <string>

#include "client/net/dispatch/screen_ports.hpp"
#include "engine/core/event.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// A plain dashboard showing the signed-in player's name and chips until the lobby replaces it.
class PlaceholderDashboard : public engine::SingleInstance<PlaceholderDashboard>,
                             public DashboardPort {
public:
    void OpenDashboardUI(const std::string& name);
    bool isShown() const;
    const std::string& nameText() const { return nameText_; }
    const std::string& chipsText() const { return chipsText_; }
    std::function<void()> onChanged;

    void DashboardDataUI() override;
    void setClassicTableLists() override {}
    void ChipBurst(std::int32_t) override {}
    void openLeaderboard(const std::string&, const msg::Leaderboard&) override {}
    void OpenBuddiesUI(const std::vector<msg::Buddy>&) override {}
    void OpenProfile(const msg::Profile&) override {}
    void ShowSocialSignInPrompt() override {
        if (openSocialPrompt) openSocialPrompt();
    }
    // Set from outside; while it is empty, a request for the prompt does nothing.
    std::function<void()> openSocialPrompt;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string nameText_;
    std::string chipsText_;
    // Obtained in OnEnable and handed back in OnDisable.
    engine::SubscriptionId openSubscription_ = 0;
};

}  // namespace corvanta
