#pragma once

#include <string>

#include "engine/core/preferences.hpp"

namespace engine {

// The installation's id: read from the preferences, or drawn once from the system's random
// source (32 hex digits), stored and saved at once so every later run reports the same id.
std::string EnsureDeviceId(Preferences& preferences);

}  // namespace engine
