#pragma once

#include <cstdint>
#include <string_view>

namespace corvanta {

enum class UIState : std::int32_t { None = 0, Login = 1, Dashboard = 2, Play = 3 };

// How the player signs in; persisted as "session".
enum class GameSession : std::int32_t { none = 0, guest = 1, facebook = 2, google = 3, apple = 4 };

// A stored number outside the known kinds signs in as nobody.
inline GameSession GameSessionFromStored(std::int32_t stored) {
    return stored >= 0 && stored <= 4 ? static_cast<GameSession>(stored) : GameSession::none;
}

// The login reply's "ult": anything but the three social kinds is a guest.
inline GameSession GameSessionFromLoginType(std::string_view ult) {
    if (ult == "facebook") return GameSession::facebook;
    if (ult == "google") return GameSession::google;
    if (ult == "apple") return GameSession::apple;
    return GameSession::guest;
}

}  // namespace corvanta
