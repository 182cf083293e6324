/*
 * Packs a finished canvas, its path and optional slice borders into a Picture, throwing instead of
 * returning one without a surface.
 */
#include "engine/art/picture.hpp"

#include <utility>

#include "engine/art/paint/text.hpp"

namespace engine::art {

Picture MakePicture(std::string path, const Canvas& canvas, std::optional<SliceBorders> borders) {
    SurfacePtr surface = canvas.ToSurface();
    if (!surface) {
        throw ArtError("no memory for picture " + path + ": " + SDL_GetError());
    }
    return {std::move(path), std::move(surface), borders};
}

}  // namespace engine::art
