#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/render/color.hpp"
#include "engine/gfx/render/damage_region.hpp"
#include "engine/gfx/render/geometry.hpp"

namespace engine::gfx {

// One drawing call of a frame, as the renderer will send it to SDL.
struct DrawCommand {
    enum class Kind : std::uint8_t { Fill, Texture, Geometry, PushClip, PopClip };
    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    std::array<int, 4> src{};  // texels: x, y, w, h
    Quad quad{};
    Color tint;
    bool opaque = false;
    Box clip;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;

    bool operator==(const DrawCommand&) const = default;
};

// A frame's drawing, recorded before anything is drawn. Two lists draw the same pixels where
// their calls are equal and use no texture made in between (a new texture may take the
// address of a released one), which is how an unchanged frame or part is recognised.
class DrawList {
  public:
    // Calls added or removed at most, for Damage to tell the parts apart.
    static constexpr std::size_t kMaxEdits = 128;

    void Clear(Color clear);
    Color clear() const { return clear_; }

    void Fill(const Quad& quad, Color tint);
    void Texture(SDL_Texture* texture, const SDL_Rect& src, const Quad& quad, Color tint,
                 bool opaque);
    void Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices);
    void PushClip(const Box& box);
    void PopClip();

    std::span<const DrawCommand> commands() const { return commands_; }
    std::span<const SDL_Vertex> Vertices(const DrawCommand& c) const {
        return std::span(vertices_).subspan(c.firstVertex, c.vertexCount);
    }
    std::span<const int> Indices(const DrawCommand& c) const {
        return std::span(indices_).subspan(c.firstIndex, c.indexCount);
    }

    // Where this list draws differently from `shown` (canvas units; an empty region when
    // nowhere): around every call changed, added or removed, the rest paired in order. Nullopt
    // when only a whole redraw is sure: the clear colour or a clip changed, a clip was added or
    // removed, or so much changed that telling the parts apart costs more than it saves. A call
    // using one of the `fresh` textures counts as changed.
    std::optional<DamageRegion> Damage(const DrawList& shown,
                                       std::span<SDL_Texture* const> fresh) const;
    // Where a call draws; empty for clip calls.
    Box Extent(const DrawCommand& c) const;

  private:
    Color clear_;
    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::gfx
