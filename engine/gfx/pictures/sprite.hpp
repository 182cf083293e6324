#pragma once

#include <memory>
#include <string>

#include "engine/gfx/render/mesh.hpp"
#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {

// A picture: its pixels, its "Folder/name" path and, for panels, its 9-slice borders in texels.
// pixelsPerUnit > 1 marks a picture drawn at a higher resolution than the canvas units it fills.
struct Sprite {
    std::string path;
    SurfacePtr surface;
    Borders borders;
    float pixelsPerUnit = 1.f;

    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }
    // The last part of the path: "k-1" for "Cards/k-1".
    std::string Name() const { return path.substr(path.rfind('/') + 1); }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A picture made at run time (a downloaded avatar, a test pattern).
inline SpriteRef MakeSprite(std::string path, SurfacePtr surface, Borders borders = {},
                            float pixelsPerUnit = 1.f) {
    return std::make_shared<const Sprite>(
        Sprite{std::move(path), std::move(surface), borders, pixelsPerUnit});
}

}  // namespace engine::gfx
