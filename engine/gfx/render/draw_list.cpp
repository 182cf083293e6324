#include "engine/gfx/render/draw_list.hpp"

#include <algorithm>

namespace engine::gfx {

namespace {

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y;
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

bool DrawList::operator==(const DrawList& other) const {
    return clear_ == other.clear_ && commands_ == other.commands_ &&
           indices_ == other.indices_ &&
           std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(),
                      other.vertices_.end(), SameVertex);
}

}  // namespace engine::gfx
