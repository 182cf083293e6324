#pragma once

#include <filesystem>
#include <string_view>

namespace corvanta {

// The app's temporary cache folder: "cache" under `dataDirOverride` when one is given (so a
// run with its own data folder keeps everything there), else $XDG_CACHE_HOME/corvanta (when
// that is an absolute path), else $HOME/.cache/corvanta. Not created here.
std::filesystem::path AppCacheDir(std::string_view dataDirOverride = {});

}  // namespace corvanta
