/*
 * Records a frame's drawing calls as plain data and works out which canvas areas differ between
 * two recordings. Clear starts a recording, the drawing and clip calls append to one command list
 * in call order, and geometry is copied into two shared arrays that commands refer to by offset
 * and count. Damage compares two finished lists: it trims their equal start and end, compares the
 * middle place by place, and falls back on ordered pairing when that is not enough. A command's
 * vertex and index ranges have meaning only with the list that recorded it, so each side is read
 * through its own list.
 */
#include "engine/gfx/render/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/render/sequence_match.hpp"

namespace engine::gfx {

namespace {

// SDL_Vertex is a plain C struct with no equality of its own, so the fields are compared one by
// one. The test is exact: a vertex moved by a fraction of a pixel counts as changed.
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
    // An upright picture is drawn at whole pixels; kept so, the last sub-pixel steps of an
    // easing that show nothing new compare equal and are not drawn again.
    if (std::fabs(quad[0].y - quad[1].y) < 1e-3f && std::fabs(quad[0].x - quad[3].x) < 1e-3f &&
        quad[1].x > quad[0].x && quad[3].y > quad[0].y) {
        // Edges at 10.3 and 50.4 become 10 and 50, so a later frame with 10.4 and 50.2 records the
        // same quad.
        const float x0 = std::round(quad[0].x), y0 = std::round(quad[0].y);
        const float x1 = std::round(quad[1].x), y1 = std::round(quad[3].y);
        // A picture that would round away to nothing, say from 10.1 to 10.4, keeps its exact
        // corners.
        if (x1 > x0 && y1 > y0) c.quad = {Point{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
    c.tint = tint;
    c.opaque = opaque;
    commands_.push_back(c);
}

void DrawList::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    // Offsets are taken before the inserts below, so they name the first element appended: with 8
    // vertices stored and 4 passed in, firstVertex is 8 and vertexCount 4. They stay valid when
    // the arrays grow and move, which pointers would not. The indices are kept as given, counted
    // from the command's own first vertex.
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

// The clip in force is not taken into account, so the box can be larger than what shows on screen.
Box DrawList::Extent(const DrawCommand& c) const {
    switch (c.kind) {
        case DrawCommand::Kind::Fill:
        case DrawCommand::Kind::Texture:
            return Bounds(c.quad);
        case DrawCommand::Kind::Geometry: {
            const std::span<const SDL_Vertex> v = Vertices(c);
            // The first vertex seeds the bounds below, so an empty range has to leave before it is
            // read.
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

std::optional<DamageRegion> DrawList::Damage(const DrawList& shown,
                                             std::span<SDL_Texture* const> fresh) const {
    // The clear colour shows wherever no call draws, so no set of call extents would cover this
    // change.
    if (clear_ != shown.clear_) return std::nullopt;
    const auto isFresh = [fresh](SDL_Texture* texture) {
        // Calls without a texture are not fresh, even when the list of fresh textures holds a
        // null.
        return texture && std::find(fresh.begin(), fresh.end(), texture) != fresh.end();
    };
    const auto same = [&](const DrawCommand& now, const DrawCommand& before) {
        if (now.kind != before.kind) return false;
        switch (now.kind) {
            case DrawCommand::Kind::PushClip:
                return now.clip == before.clip;
            case DrawCommand::Kind::PopClip:
                return true;
            case DrawCommand::Kind::Geometry: {
                // Contents are compared and offsets ignored: a mesh recorded after a longer one
                // gets another firstVertex but draws the same.
                const auto v = Vertices(now), w = shown.Vertices(before);
                const auto ix = Indices(now), jx = shown.Indices(before);
                return now.texture == before.texture && !isFresh(now.texture) &&
                       std::equal(v.begin(), v.end(), w.begin(), w.end(), SameVertex) &&
                       std::equal(ix.begin(), ix.end(), jx.begin(), jx.end());
            }
            case DrawCommand::Kind::Fill:
            case DrawCommand::Kind::Texture:
                // Fields that a kind does not set hold their defaults on both sides, so comparing
                // whole commands is enough here.
                return now == before && !isFresh(now.texture);
        }
        return false;
    };
    const auto isClip = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip;
    };

    // What both frames start and end with draws the same; only the middle needs pairing.
    const std::span<const DrawCommand> a = commands_, b = shown.commands_;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(a[head], b[head])) ++head;
    std::size_t tail = 0;
    // The tail stops where the head ended, so no call is counted twice. With two equal calls now
    // and three of the same before, head is 2 and tail 0, leaving one old call in the middle.
    while (tail < a.size() - head && tail < b.size() - head &&
           same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    const std::span<const DrawCommand> midA = a.subspan(head, a.size() - head - tail);
    const std::span<const DrawCommand> midB = b.subspan(head, b.size() - head - tail);

    DamageRegion damage;
    // As many calls, in the same places: each pair drawn differently is a change where it stands
    // (the common case, things moving). A clip out of step asks for the full pairing.
    if (midA.size() == midB.size()) {
        bool inStep = true;
        for (std::size_t i = 0; i < midA.size() && inStep; ++i) {
            if (same(midA[i], midB[i])) continue;
            // A differing pair that includes a clip call ends the loop. The boxes added for it do
            // no harm, as the whole region is then thrown away.
            inStep = !isClip(midA[i]) && !isClip(midB[i]);
            damage.Add(Extent(midA[i]));
            // Both places need drawing again: the new one to show the call, the old one to uncover
            // what was behind it.
            damage.Add(shown.Extent(midB[i]));
        }
        if (inStep) return damage;
        damage = DamageRegion{};
    }
    // Paired in order, a clip call paired with its like keeps every call between the same
    // clipping, so the unpaired drawing calls are all that changed.
    SequenceMatch match;
    if (!MatchSequences(
            midA.size(), midB.size(),
            [&](std::size_t i, std::size_t j) { return same(midA[i], midB[j]); }, kMaxEdits,
            match)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < midA.size(); ++i) {
        if (match.pairedA[i]) continue;
        // An unpaired clip changes how the calls after it are cut, even those that compare equal,
        // and its own extent is empty. No box could stand for that, so the whole frame is asked
        // for.
        if (isClip(midA[i])) return std::nullopt;
        damage.Add(Extent(midA[i]));
    }
    for (std::size_t j = 0; j < midB.size(); ++j) {
        if (match.pairedB[j]) continue;
        if (isClip(midB[j])) return std::nullopt;
        // A call that is gone still leaves its pixels behind, so its old extent is damage too.
        damage.Add(shown.Extent(midB[j]));
    }
    return damage;
}

}  // namespace engine::gfx
