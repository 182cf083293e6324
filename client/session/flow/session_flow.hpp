#pragma once

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/net/dispatch/screen_ports.hpp"
#include "client/net/dispatch/session_port.hpp"
#include "client/session/flow/session_services.hpp"

namespace corvanta {

// The session's answer to what the dispatcher reports: which screen follows a sign-in, a
// refusal or a snapshot, and the chances drawn when the local player leaves a table.
class SessionFlow : public SessionPort {
  public:
    SessionFlow(SessionState& state, PreferenceStore& prefs, SessionServices& services,
                ScreenDirectory& screens);

    void HideLoadingIndicators() override { services_.HideLoadingIndicators(); }
    void ShowAlertNow(const std::string& text) override { services_.ShowAlertNow(text); }
    void ShowSmallAlert(const std::string& text, double seconds) override {
        services_.ShowSmallAlert(text, seconds);
    }
    void LoginRefused() override { services_.ShowLoginUI(); }
    void TableRefused() override { services_.OpenScreenUI("Dashboard"); }
    void SignedOut() override { services_.ShowLoginUI(); }
    void LoginStarting() override;
    void LoginFinished(const std::string& tableId) override;
    void TableSnapshotArrived() override { services_.OpenScreenUI("Play"); }
    void LocalPlayerLeft() override;
    void MaintenanceScheduled() override { services_.StartMaintenanceTimer(); }
    void MaintenanceCancelled() override { services_.StopMaintenanceTimer(); }
    DateTime Now() override { return services_.Now(); }

  private:
    SessionState& state_;
    PreferenceStore& prefs_;
    SessionServices& services_;
    ScreenDirectory& screens_;
};

}  // namespace corvanta
