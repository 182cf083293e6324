#pragma once

#include <filesystem>
#include <vector>

#include "client/look/art/art.hpp"

namespace corvanta::art {

// Lays every picture out on a grid over a checkerboard (so transparency shows) and writes a PNG.
bool WriteContactSheet(const std::vector<engine::art::Picture>& pictures,
                       const std::filesystem::path& file);

}  // namespace corvanta::art
