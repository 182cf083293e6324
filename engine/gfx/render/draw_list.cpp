#include "engine/gfx/render/draw_list.hpp"

#include <algorithm>

namespace engine::gfx {

namespace {

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

void DrawList::Clear(Color clear) {
    clear_ = clear;
    commands_.clear();  // capacity stays: a steady scene records without allocating
    vertices_.clear();
    indices_.clear();
}

void DrawList::Fill(const Quad& quad, Color tint) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.quad = quad;
    c.tint = tint;
    commands_.push_back(c);
}

void DrawList::Texture(SDL_Texture* texture, const SDL_Rect& src, const Quad& quad, Color tint,
                       bool opaque) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Texture;
    c.texture = texture;
    c.src = {src.x, src.y, src.w, src.h};
    c.quad = quad;
    c.tint = tint;
    c.opaque = opaque;
    commands_.push_back(c);
}

void DrawList::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(c);
}

void DrawList::PushClip(const Box& box) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PushClip;
    c.clip = box;
    commands_.push_back(c);
}

void DrawList::PopClip() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopClip;
    commands_.push_back(c);
}

Box DrawList::Extent(const DrawCommand& c) const {
    switch (c.kind) {
        case DrawCommand::Kind::Fill:
        case DrawCommand::Kind::Texture:
            return Bounds(c.quad);
        case DrawCommand::Kind::Geometry: {
            const std::span<const SDL_Vertex> v = Vertices(c);
            if (v.empty()) return {};
            float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
            for (const SDL_Vertex& p : v) {
                x0 = std::min(x0, p.position.x);
                y0 = std::min(y0, p.position.y);
                x1 = std::max(x1, p.position.x);
                y1 = std::max(y1, p.position.y);
            }
            return {x0, y0, x1 - x0, y1 - y0};
        }
        case DrawCommand::Kind::PushClip:
        case DrawCommand::Kind::PopClip:
            break;
    }
    return {};
}

std::optional<Box> DrawList::Damage(const DrawList& shown,
                                    std::span<SDL_Texture* const> fresh) const {
    const auto isFresh = [fresh](SDL_Texture* texture) {
        return texture && std::find(fresh.begin(), fresh.end(), texture) != fresh.end();
    };
    if (clear_ != shown.clear_ || commands_.size() != shown.commands_.size()) return std::nullopt;
    std::optional<Box> damage;
    const auto add = [&damage](const Box& box) {
        if (box.Empty()) return;
        if (!damage) {
            damage = box;
            return;
        }
        const float x0 = std::min(damage->x, box.x), y0 = std::min(damage->y, box.y);
        damage = Box{x0, y0, std::max(damage->Right(), box.Right()) - x0,
                     std::max(damage->Bottom(), box.Bottom()) - y0};
    };
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand& now = commands_[i];
        const DrawCommand& before = shown.commands_[i];
        if (now.kind != before.kind) return std::nullopt;
        bool same = false;
        switch (now.kind) {
            case DrawCommand::Kind::PushClip:
            case DrawCommand::Kind::PopClip:
                if (now.clip != before.clip) return std::nullopt;
                same = true;
                break;
            case DrawCommand::Kind::Geometry: {
                const auto v = Vertices(now), w = shown.Vertices(before);
                const auto ix = Indices(now), jx = shown.Indices(before);
                same = now.texture == before.texture && !isFresh(now.texture) &&
                       std::equal(v.begin(), v.end(), w.begin(), w.end(), SameVertex) &&
                       std::equal(ix.begin(), ix.end(), jx.begin(), jx.end());
                break;
            }
            case DrawCommand::Kind::Fill:
            case DrawCommand::Kind::Texture:
                same = now == before && !isFresh(now.texture);
                break;
        }
        if (!same) {
            add(Extent(now));
            add(shown.Extent(before));
        }
    }
    return damage ? damage : Box{};
}

}  // namespace engine::gfx
