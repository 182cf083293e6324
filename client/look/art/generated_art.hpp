#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/art/picture.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/pictures/sprite.hpp"

namespace corvanta::art {

// The generated pictures as sprites, in their order. Card faces, table and interface pieces
// are drawn at twice their canvas size.
std::vector<engine::gfx::SpriteRef> ToSprites(std::vector<engine::art::Picture> generated);

// Moves the generated pictures into the registry, in their order.
void AddGeneratedArt(engine::gfx::Pictures& pictures, std::vector<engine::art::Picture> generated);

// Every picture of the game drawn with this regular face (and its bold sibling when there is
// one): what a binary hands to engine::gfx::RunApp. With a cache folder they are read from the
// cache there when this generator drew them with these fonts before, and kept there otherwise.
// Logs and gives nullopt when they cannot be drawn.
std::optional<std::vector<engine::gfx::SpriteRef>> MakeGamePictures(
    const std::filesystem::path& font, const std::filesystem::path& cacheFolder = {});

}  // namespace corvanta::art
