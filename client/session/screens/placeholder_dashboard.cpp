/*
 * Shows the player's name and chips when GS announces "Dashboard" and hides for other names.
 * Opening sets the UI state, records the agreement preference, lowers the preloader and then fills
 * in the texts.
 */
#include "client/session/screens/placeholder_dashboard.hpp"

#include "client/session/manager/gs.hpp"
#include "client/overlays/preloader.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/model/text/format_number.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

void PlaceholderDashboard::Awake() { node().SetLocalScale({1, 0, 1}); }

void PlaceholderDashboard::OnEnable() {
    if (GS* gs = GS::Inst().get()) {
        openSubscription_ =
            gs->OnOpenUI.Subscribe([this](const std::string& name) { OpenDashboardUI(name); });
    }
}

// Removes the callback, which holds this object's pointer.
void PlaceholderDashboard::OnDisable() {
    if (GS* gs = GS::Inst().get()) gs->OnOpenUI.Unsubscribe(openSubscription_);
}

bool PlaceholderDashboard::isShown() const { return node().localScale().y > 0; }

void PlaceholderDashboard::OpenDashboardUI(const std::string& name) {
    GS* gs = GS::Inst().get();
    // Without a GS there is no profile to show, so even the right name hides the screen.
    if (name != "Dashboard" || !gs) {
        node().SetLocalScale({1, 0, 1});
        if (onChanged) onChanged();
        return;
    }
    node().SetLocalScale({1, 1, 1});
    gs->state().currentState = UIState::Dashboard;
    gs->prefs().SetInt(prefkey::kAgree, 1);
    if (auto preloader = Preloader::Inst()) preloader->DisablePreloader();
    // Also raises onChanged, which is why the opening path does not call it itself.
    DashboardDataUI();
}

void PlaceholderDashboard::DashboardDataUI() {
    if (GS* gs = GS::Inst().get()) {
        nameText_ = gs->state().myProfile.userName;
        chipsText_ = FormatNumber(gs->state().myProfile.userCoins);
    }
    if (onChanged) onChanged();
}

}  // namespace corvanta
