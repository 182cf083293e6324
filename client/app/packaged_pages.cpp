/*
 * Finds the packaged web pages by trying an installed layout first and the source tree second,
 * returning the first folder that exists.
 */
#include "client/app/packaged_pages.hpp"

#include <SDL.h>

#include <memory>
#include <system_error>

namespace corvanta {

namespace fs = std::filesystem;

fs::path PackagedPagesFolder(const fs::path& executableFolder, const fs::path& sourcePages) {
    std::error_code error;
    for (const fs::path& folder :
         {executableFolder.empty() ? fs::path()
                                   : executableFolder / ".." / "share" / "corvanta" / "pages",
          sourcePages}) {
        // The error_code overloads keep a folder that cannot be read from throwing; it simply
        // fails the test and the next candidate is tried.
        if (!folder.empty() && fs::is_directory(folder, error))
            return fs::weakly_canonical(folder, error);
    }
    return {};
}

fs::path PackagedPagesFolder() {
    // SDL allocates this string, so SDL_free must release it, and it can be null.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    return PackagedPagesFolder(base ? fs::path(base.get()) : fs::path(), CORVANTA_SOURCE_PAGES);
}

}  // namespace corvanta
