#pragma once

#include <string>

#include "client/session/scene/session_scene.hpp"
#include "engine/core/settings.hpp"

namespace corvanta {

// Addresses of the publisher's HTTP services and this app's pages.
struct ServiceSettings {
    std::string feedbackURL;
    std::string moreGamesBaseURL;
    std::string rulesBaseURL;
    std::string privacyPolicyUrl;
    std::string storeDetailsUrl;
    std::string packageId;
    std::string token;
};

struct ClientSettings {
    SessionSettings session;
    ServiceSettings services;
    std::string appVersion;
    bool guest = false;  // sign in as a guest whatever session is stored
};

// Reads the client's settings; the cipher key and vector come inline or from the JSON file
// named by "cipherFile" (or --cipher-file). False with `error` set when they cannot be read
// or encryption is on without them.
bool LoadClientSettings(const engine::Settings& settings, ClientSettings& out, std::string& error);

}  // namespace corvanta
