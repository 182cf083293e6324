#include "engine/gfx/pictures/picture_files.hpp"

#include <SDL_image.h>

#include "engine/core/log.hpp"

namespace engine::gfx {

namespace {

// Every picture the renderer holds is in the one 32-bit format.
SpriteRef FromLoaded(std::string path, SDL_Surface* loaded) {
  SurfacePtr owned(loaded);
  if (!owned) return nullptr;
  SurfacePtr converted(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!converted) return nullptr;
  return MakeSprite(std::move(path), std::move(converted));
}

}  // namespace

SpriteRef DecodePicture(std::string path, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  return FromLoaded(std::move(path), IMG_Load_RW(rw, 1));
}

SpriteRef LoadPictureFile(const std::filesystem::path& file) {
  return FromLoaded(file.filename().string(), IMG_Load(file.string().c_str()));
}

bool SavePicturePng(const Sprite& sprite, const std::filesystem::path& file) {
  if (!sprite.surface || IMG_SavePNG(sprite.surface.get(), file.string().c_str()) != 0) {
    LogError("could not write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::gfx
