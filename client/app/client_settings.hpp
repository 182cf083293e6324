#pragma once

#include <string>
#include <vector>

#include "client/lobby/scene/lobby_settings.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/core/settings.hpp"

namespace corvanta {

struct ClientSettings {
    SessionSettings session;
    LobbySettings lobby;
    std::string privacyPolicyUrl;
    std::string appVersion;
    bool guest = false;  // sign in as a guest whatever session is stored
    int autoplay = 0;    // games the headless player plays before the client quits; 0: none
    std::vector<std::string> unknownKeys;  // keys of the settings file the client does not know
};

// The settings before any file or flag: the shipped settings/default.json (a test holds them
// equal).
nlohmann::json BuiltInClientSettings();

// Reads the client's settings over the built-in ones (a missing key keeps its default); the
// settings file's unknown keys are listed, a value of the wrong type in it is refused. The
// cipher key and vector come inline or from the JSON file named by "cipherFile" (or --cipher-file).
// False with `error` set when they cannot be read or encryption is on without them.
bool LoadClientSettings(const engine::Settings& settings, ClientSettings& out, std::string& error);

}  // namespace corvanta
