#pragma once

#include <filesystem>
#include <vector>

#include "engine/art/art.hpp"

namespace engine::art {

// Lays every picture out on a grid over a checkerboard (so transparency shows) and writes a PNG.
bool WriteContactSheet(const std::vector<Picture>& pictures, const std::filesystem::path& file);

}  // namespace engine::art
