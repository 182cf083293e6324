#pragma once

#include <nlohmann/json.hpp>

namespace corvanta::server {

// The settings a server has before its settings file: those of the development settings file, so
// a file naming only some keys changes only those.
nlohmann::json BuiltInSettings();

}  // namespace corvanta::server
