#pragma once

#include <filesystem>
#include <string_view>

namespace files {

// The user's data folder, for the client, the server (its "server" folder) and the entry
// script alike: `override` when not empty, else $XDG_DATA_HOME/corvanta when that is an
// absolute path (a relative one is ignored, as the XDG rules say), else
// $HOME/.local/share/corvanta (the working folder when HOME is unset). Not created here.
std::filesystem::path UserDataDir(std::string_view override = {});

}  // namespace files
