#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The user's data folder: `override` when not empty, else $XDG_DATA_HOME/corvanta (when
// that is an absolute path), else $HOME/.local/share/corvanta. Not created here.
std::filesystem::path UserDataDir(std::string_view override = {});

}  // namespace engine
