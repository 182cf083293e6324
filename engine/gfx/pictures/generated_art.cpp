/*
 * Turns generated pictures into sprites and adds them to the registry, choosing each one's
 * resolution by its folder.
 */
#include "engine/gfx/pictures/generated_art.hpp"

#include <string_view>

namespace engine::gfx {

namespace {

// The slash is part of the prefix, so "Cards/" does not match "Cards1/j"; that has its own entry.
float PixelsPerUnit(std::string_view path) {
    for (std::string_view folder : {"Cards/", "Cards1/", "Table/", "Ui/"}) {
        if (path.substr(0, folder.size()) == folder) return 2.f;
    }
    return 1.f;
}

}  // namespace

void AddGeneratedArt(Pictures& pictures, std::vector<art::Picture> generated) {
    for (art::Picture& picture : generated) {
        Borders borders;
        if (picture.borders)
            borders = {picture.borders->left, picture.borders->top, picture.borders->right,
                       picture.borders->bottom};
        // Read before the path is moved into the sprite below.
        const float ppu = PixelsPerUnit(picture.path);
        // release() gives up the surface, so the new SurfacePtr is its only owner.
        pictures.Add(MakeSprite(std::move(picture.path), SurfacePtr(picture.surface.release()),
                                borders, ppu));
    }
}

}  // namespace engine::gfx
