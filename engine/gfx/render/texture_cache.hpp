#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/gfx/pictures/sprite.hpp"
#include "engine/gfx/render/mesh.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/text/fonts.hpp"
#include "engine/gfx/text/text_block.hpp"

namespace engine::gfx {

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;  // no transparent pixel: drawn without blending when untinted
    bool tinted = false;  // the tint asked for is in its pixels: draw it untinted
};

// Textures made on demand for pictures and text, owned here so they die before the renderer.
// Entries not used for a while are released at the end of a frame.
class TextureCache {
  public:
    TextureCache(Renderer& renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    CachedTexture Picture(const SpriteRef& sprite);
    // The picture for drawing onto `quad` with `tint`. A software renderer scales and tints
    // pictures slowly, so an upright quad gets a copy made once at its exact pixel size, with
    // the tint in its pixels.
    CachedTexture PictureFor(const SpriteRef& sprite, const Quad& quad, Color tint = {});
    // The same for a 9-sliced picture filling `quad` whose cells AppendNineSlice laid out: the
    // whole panel as one copy at its pixel size. No texture when there is no such copy (not a
    // software renderer, cells not upright, a size seen in one frame only): draw the cells.
    CachedTexture NineSliceFor(const SpriteRef& sprite, const Quad& quad, const Mesh& cells,
                               Color tint);
    CachedTexture Text(std::string_view text, const TextStyle& style, float maxWidth);

    void EndFrame();
    // A picture was asked for at a new size in the frame just drawn: its copy is made, and
    // drawn, in the next frame, which must be drawn even if nothing else changes.
    bool copiesDue() const { return copiesDue_; }
    std::size_t TextEntries() const { return texts_.size(); }

  private:
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<const Sprite> sprite;  // pictures only: the entry dies with its sprite
    };
    // A copy of a picture at a pixel size, with a tint, 9-sliced at the cuts (pixels from the
    // left and the top; all -1 for a picture drawn whole).
    struct SizedKey {
        const Sprite* sprite;
        int width, height;
        std::array<int, 4> cutsX, cutsY;
        Color tint;
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedKeyHash {
        std::size_t operator()(const SizedKey& k) const;
    };
    // One cell of a copy: the texels it takes and the pixels it fills.
    struct CopyCell {
        SDL_Rect from, to;
    };
    CachedTexture Use(Entry& entry);
    // The copy for `key`, made from the cells when it is asked for in a second frame running.
    CachedTexture Copy(const SpriteRef& sprite, const SizedKey& key, bool opaque,
                       std::span<const CopyCell> cells);

    Renderer& renderer_;
    Fonts& fonts_;
    std::uint64_t frame_ = 0;
    std::unordered_map<const Sprite*, Entry> pictures_;
    std::unordered_map<SizedKey, Entry, SizedKeyHash> sized_;
    std::unordered_map<SizedKey, std::uint64_t, SizedKeyHash> askedSizes_;  // frame first asked
    std::unordered_map<std::string, Entry> texts_;
    std::string textKey_;                 // the key being looked up
    const Sprite* lastSprite_ = nullptr;  // the picture asked for last, until the frame ends
    Entry* lastPicture_ = nullptr;
    bool copyAsked_ = false;  // this frame
    bool copiesDue_ = false;
};

}  // namespace engine::gfx
