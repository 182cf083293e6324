/*
 * Works out the cache folder's path from the override or the environment, taking the first source
 * that can be used.
 */
#include "client/app/cache_dir.hpp"

#include <cstdlib>

namespace corvanta {

std::filesystem::path AppCacheDir(std::string_view dataDirOverride) {
    if (!dataDirOverride.empty()) return std::filesystem::path(dataDirOverride) / "cache";
    // XDG: a relative XDG_CACHE_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "corvanta";
    }
    // With HOME unset or empty the folder lands under the working directory, so the result then
    // depends on where the client was started.
    const char* home = std::getenv("HOME");
    const std::filesystem::path base =
        home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".cache" / "corvanta";
}

}  // namespace corvanta
