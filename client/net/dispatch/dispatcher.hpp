#pragma once

#include <nlohmann/json.hpp>

#include "client/net/dispatch/screen_ports.hpp"
#include "client/net/dispatch/session_actions.hpp"
#include "client/session/state/preference_store.hpp"
#include "client/session/state/session_state.hpp"

namespace corvanta {

// The one receiver of server messages: applies the session-level effects in order and hands
// each reaction to the screen that owns it.
class Dispatcher {
public:
    Dispatcher(SessionState& state, PreferenceStore& prefs, SessionActions& actions,
               ScreenDirectory& screens);

    void SocketHandler_OnSocketResponse(const nlohmann::json& message);

private:
    void GameLogin(const nlohmann::json& data);
    void StoreSignInKeys();
    void TableSnapshot(const nlohmann::json& data);
    void LocalLeave();
    void SetBalance(double balance);
    bool DispatchSession(const std::string& code, const nlohmann::json& data,
                         const std::string& text);
    void DispatchTable(const std::string& code, const nlohmann::json& data);

    SessionState& state_;
    PreferenceStore& prefs_;
    SessionActions& actions_;
    ScreenDirectory& screens_;
};

}  // namespace corvanta
