#pragma once

#include <filesystem>

namespace corvanta {

// Where the web pages packaged with the app are, whatever folder it was started in: beside an
// installed binary (<prefix>/bin/corvanta finds <prefix>/share/corvanta/pages), else the
// source tree the build was made from. Empty when neither holds them.
std::filesystem::path PackagedPagesFolder(const std::filesystem::path& executableFolder,
                                          const std::filesystem::path& sourcePages);

// The same for this executable and this build.
std::filesystem::path PackagedPagesFolder();

}  // namespace corvanta
