#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/art/names.hpp"
#include "engine/art/paint/text.hpp"
#include "engine/art/surface.hpp"

namespace engine::art {

// Edges, in picture pixels, that stay unscaled when a picture is stretched as a 9-slice panel.
struct SliceBorders {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Picture {
  std::string path;  // folder and name, e.g. "Cards/k-1"
  SurfacePtr surface;
  std::optional<SliceBorders> borders;
};

// Draws every picture of the game, always in the same order with the same pixels.
// Throws ArtError when a font cannot be opened.
std::vector<Picture> GenerateArt(const FontPaths& fonts = {});

}  // namespace engine::art
