#pragma once

#include <string>

namespace corvanta {

// The lobby's settings from the client's settings file.
struct LobbySettings {
    std::string shareText;      // `_shareTxt`
    std::string developerPage;  // `getSTORELink`
};

}  // namespace corvanta
