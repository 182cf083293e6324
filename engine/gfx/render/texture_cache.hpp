#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/gfx/pictures/sprite.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/text/fonts.hpp"
#include "engine/gfx/text/text_block.hpp"

namespace engine::gfx {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// Textures made on demand for pictures and text, owned here so they die before the renderer.
// Entries not used for a while are released at the end of a frame.
class TextureCache {
 public:
  TextureCache(Renderer& renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

  CachedTexture Picture(const SpriteRef& sprite);
  CachedTexture Text(std::string_view text, const TextStyle& style, float maxWidth);

  void EndFrame();
  std::size_t TextEntries() const { return texts_.size(); }

 private:
  struct Entry {
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
    std::weak_ptr<const Sprite> sprite;  // pictures only: the entry dies with its sprite
  };

  Renderer& renderer_;
  Fonts& fonts_;
  std::uint64_t frame_ = 0;
  std::unordered_map<const Sprite*, Entry> pictures_;
  std::unordered_map<std::string, Entry> texts_;
};

}  // namespace engine::gfx
