#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/gfx/pictures/sprite.hpp"

namespace engine::gfx {

// Pictures larger than this on a side are refused before decoding: a small download must not
// unpack into gigabytes.
inline constexpr int kMaxPictureSide = 4096;

// A picture from file bytes (PNG or JPEG, as downloaded); null when they do not decode or
// are too large.
SpriteRef DecodePicture(std::string path, std::span<const std::uint8_t> bytes);

// Width and height as the PNG or JPEG header states them; false when neither is found.
bool ReadPictureSize(std::span<const std::uint8_t> bytes, int& width, int& height);
SpriteRef LoadPictureFile(const std::filesystem::path& file);

// Writes the picture as a PNG file, replaced atomically; false (logged) on failure.
bool SavePicturePng(const Sprite& sprite, const std::filesystem::path& file);

}  // namespace engine::gfx
