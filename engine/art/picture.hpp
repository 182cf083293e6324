#pragma once

#include <optional>
#include <string>

#include "engine/art/paint/canvas.hpp"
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

// The canvas's pixels under a path. Throws ArtError when there is no memory for them.
Picture MakePicture(std::string path, const Canvas& canvas,
                    std::optional<SliceBorders> borders = std::nullopt);

}  // namespace engine::art
