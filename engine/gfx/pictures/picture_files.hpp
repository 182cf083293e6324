#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/gfx/pictures/sprite.hpp"

namespace engine::gfx {

// A picture from file bytes (PNG or JPEG, as downloaded); null when they do not decode.
SpriteRef DecodePicture(std::string path, std::span<const std::uint8_t> bytes);
SpriteRef LoadPictureFile(const std::filesystem::path& file);

// Writes the picture as a PNG file; false (logged) on failure.
bool SavePicturePng(const Sprite& sprite, const std::filesystem::path& file);

}  // namespace engine::gfx
