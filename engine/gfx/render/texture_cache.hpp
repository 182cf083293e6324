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
    bool opaque = false;  // no transparent pixel: drawn without blending when untinted
};

// Textures made on demand for pictures and text, owned here so they die before the renderer.
// Entries not used for a while are released at the end of a frame.
class TextureCache {
  public:
    TextureCache(Renderer& renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    CachedTexture Picture(const SpriteRef& sprite);
    // The picture for drawing onto `quad`. A software renderer scales pictures slowly, so an
    // upright quad gets a copy made once at its exact pixel size.
    CachedTexture PictureFor(const SpriteRef& sprite, const Quad& quad);
    CachedTexture Text(std::string_view text, const TextStyle& style, float maxWidth);

    void EndFrame();
    std::size_t TextEntries() const { return texts_.size(); }

  private:
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<const Sprite> sprite;  // pictures only: the entry dies with its sprite
    };
    struct SizedKey {
        const Sprite* sprite;
        int width, height;
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedKeyHash {
        std::size_t operator()(const SizedKey& k) const {
            return std::hash<const void*>()(k.sprite) ^ (static_cast<std::size_t>(k.width) << 20) ^
                   static_cast<std::size_t>(k.height);
        }
    };
    CachedTexture Use(Entry& entry);

    Renderer& renderer_;
    Fonts& fonts_;
    std::uint64_t frame_ = 0;
    std::unordered_map<const Sprite*, Entry> pictures_;
    std::unordered_map<SizedKey, Entry, SizedKeyHash> sized_;
    std::unordered_map<SizedKey, std::uint64_t, SizedKeyHash> askedSizes_;  // frame first asked
    std::unordered_map<std::string, Entry> texts_;
};

}  // namespace engine::gfx
