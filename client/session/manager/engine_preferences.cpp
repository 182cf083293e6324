#include "client/session/manager/engine_preferences.hpp"

#include <climits>

namespace corvanta {

// The engine's getters answer a fallback for a missing key or one of another type; two
// different fallbacks tell the cases apart.
std::optional<std::int32_t> EnginePreferences::GetInt(std::string_view key) const {
    if (!prefs_.HasKey(key)) return std::nullopt;
    const int a = prefs_.GetInt(key, INT_MIN);
    const int b = prefs_.GetInt(key, INT_MAX);
    if (a != b) return std::nullopt;
    return a;
}

std::optional<std::string> EnginePreferences::GetString(std::string_view key) const {
    if (!prefs_.HasKey(key)) return std::nullopt;
    const std::string a = prefs_.GetString(key, "\x01");
    const std::string b = prefs_.GetString(key, "\x02");
    if (a != b) return std::nullopt;
    return a;
}

}  // namespace corvanta
