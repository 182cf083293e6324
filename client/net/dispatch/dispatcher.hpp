#pragma once

#include <nlohmann/json.hpp>

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/net/dispatch/screen_ports.hpp"
#include "client/net/dispatch/session_port.hpp"

namespace corvanta {

// The one receiver of server messages: parses each, applies the session-level effects to the
// records in order and hands the reaction to the session or the screen that owns it.
class Dispatcher {
  public:
    Dispatcher(SessionState& state, PreferenceStore& prefs, SessionPort& session,
               ScreenDirectory& screens);

    void SocketHandler_OnSocketResponse(const nlohmann::json& message);

  private:
    void GameLogin(const nlohmann::json& data);
    void StoreSignInKeys();
    void TableSnapshot(const nlohmann::json& data);
    void SetBalance(double balance);
    bool DispatchSession(const std::string& code, const nlohmann::json& data,
                         const std::string& text);
    void DispatchTable(const std::string& code, const nlohmann::json& data);

    SessionState& state_;
    PreferenceStore& prefs_;
    SessionPort& session_;
    ScreenDirectory& screens_;
};

}  // namespace corvanta
