/*
 * Chooses the per-user data folder from the override, then the environment, and only builds the
 * path. A variable set to an empty string counts as unset in both lookups.
 */
#include "files/data_dir.hpp"

#include <cstdlib>

namespace files {

std::filesystem::path UserDataDir(std::string_view override) {
    if (!override.empty()) return std::filesystem::path(override);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "corvanta";
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base =
        home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / "corvanta";
}

}  // namespace files
