#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/pictures/sprite.hpp"

namespace engine::gfx {

// The picture resources, looked up by "Folder/name" ("Cards/k-1", "Cards1/j"). A folder lists
// its pictures in the order they were added, so every run returns the same order.
class Pictures {
  public:
    // Replaces a picture already stored under the same path, keeping its place in its folder.
    void Add(SpriteRef sprite);

    // Null when there is no such picture.
    SpriteRef Find(std::string_view path) const;
    // Every picture directly in the folder ("Avatar" or "Avatar/"), in stable order.
    std::vector<SpriteRef> Folder(std::string_view folder) const;
    std::size_t Size() const { return byPath_.size(); }

  private:
    std::unordered_map<std::string, SpriteRef> byPath_;
    std::unordered_map<std::string, std::vector<std::string>> folders_;
};

}  // namespace engine::gfx
