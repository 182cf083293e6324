/*
 * Turns session events into calls on SessionServices, choosing what comes next from the session
 * state and from random digits. A finished login leads to the dashboard, or to a rejoin request
 * when a table id is given. Leaving a table opens the dashboard first, and prompts or adverts
 * follow by chance.
 */
#include "client/session/flow/session_flow.hpp"

#include "client/model/state/preference_keys.hpp"

namespace corvanta {

SessionFlow::SessionFlow(SessionState& state, PreferenceStore& prefs, SessionServices& services,
                         ScreenDirectory& screens)
    : state_(state), prefs_(prefs), services_(services), screens_(screens) {}

void SessionFlow::LoginStarting() {
    services_.AfterLoginServices();
    services_.HideTutorial();
}

void SessionFlow::LoginFinished(const std::string& tableId) {
    if (tableId.empty()) {
        services_.OpenScreenUI("Dashboard");
    } else {
        services_.ShowLoadingOverlay(10, 1);
        services_.Send(request::Rejoin(state_.myProfile.id_, tableId));
    }
    services_.FetchMoreGames();
    services_.FetchSupportConversation();
}

// Back on the dashboard, a guest may be offered the social sign-in; then either an advert or,
// for a player who never rated, the rating prompt.
void SessionFlow::LocalPlayerLeft() {
    services_.CloseAlertWithFade();
    services_.OpenScreenUI("Dashboard");
    TableGamePort* table = ScreenDirectory::Find(screens_.table);
    // With no table screen the result counts as absent, so the advert draw below still takes
    // place.
    const bool resultWasAbsent = table ? table->LocalPlayerLeft() : true;
    if (state_.levelUPChip == 0) {
        const std::int32_t f = services_.DrawDigit();
        if (f <= 2 && state_.game_session == GameSession::guest) {
            if (DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard)) {
                dashboard->ShowSocialSignInPrompt();
            }
        }
    }
    if (resultWasAbsent) {
        // Digits 0 to 5 show an advert in 60% of cases; a second, separate draw asks for
        // interstitial-only in 60% of those, 36% overall.
        if (services_.DrawDigit() <= 5) {
            services_.ShowInterstitial(services_.DrawDigit() < 6);
            return;
        }
    }
    // Also reached when the advert draw fails; digits 0 to 3 give a 40% chance.
    if (!prefs_.Has(prefkey::kRate) && services_.DrawDigit() <= 3) services_.ShowRatePrompt();
}

}  // namespace corvanta
