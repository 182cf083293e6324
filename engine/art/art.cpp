/*
 * Collects the game's pictures in one list, in the order of the Add calls. The fonts are opened
 * first because the card faces and table pictures need them.
 */
#include "engine/art/art.hpp"

#include <utility>

#include "engine/art/pictures/pictures.hpp"

namespace engine::art {

Picture MakePicture(std::string path, const Canvas& canvas, std::optional<SliceBorders> borders) {
  SurfacePtr surface = canvas.ToSurface();
  // Throwing here means no Picture is returned without a surface.
  if (!surface) {
    throw ArtError("no memory for picture " + path + ": " + SDL_GetError());
  }
  return {std::move(path), std::move(surface), borders};
}

std::vector<Picture> GenerateArt(const FontPaths& paths) {
  Fonts fonts(paths);
  std::vector<Picture> pictures;
  AddCardFaces(pictures, fonts);
  AddTablePictures(pictures, fonts);
  AddPeople(pictures);
  AddEmoji(pictures);
  AddGifts(pictures);
  AddIcons(pictures);
  AddAppIcon(pictures);
  AddUiPieces(pictures);
  return pictures;
}

}  // namespace engine::art
