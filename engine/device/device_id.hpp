#pragma once

#include <filesystem>
#include <string>

#include "engine/core/preferences.hpp"

namespace engine {

// The installation's id, kept in a file of its own so that no fault of the preferences can
// change who the player is. Read from `file`; on the first run taken from the preferences of
// an older install ("device_id") or drawn from the system's random source (32 hex digits),
// and written once. The file is never rewritten; an unreadable one is moved aside first.
std::string EnsureDeviceId(const std::filesystem::path& file, const Preferences& preferences);

}  // namespace engine
