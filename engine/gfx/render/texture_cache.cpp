#include "engine/gfx/render/texture_cache.hpp"

#include <cmath>
#include <cstdio>

namespace engine::gfx {

namespace {

constexpr std::uint64_t kIdleFrames = 300;

std::string TextKey(std::string_view text, const TextStyle& s, float maxWidth) {
    std::string key(text);
    char tail[96];
    std::snprintf(tail, sizeof tail, "\x1f%d|%02x%02x%02x%02x|%d%d%d%d%d%d|%.2f|%.1f", s.size,
                  s.color.r, s.color.g, s.color.b, s.color.a, s.bold, s.italic,
                  static_cast<int>(s.horizontal), static_cast<int>(s.vertical), s.wrap, s.rich,
                  s.lineSpacing, s.wrap ? maxWidth : 0.f);
    return key + tail;
}

bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    if (SDL_MUSTLOCK(surface)) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & surface->format->Amask) != surface->format->Amask) return false;
        }
    }
    return true;
}

constexpr int kMaxScaledSide = 2048;

}  // namespace

CachedTexture TextureCache::Use(Entry& entry) {
    entry.lastUsed = frame_;
    return {entry.texture.get(), entry.width, entry.height, entry.opaque};
}

CachedTexture TextureCache::Picture(const SpriteRef& sprite) {
    if (!sprite || !sprite->surface) return {};
    auto it = pictures_.find(sprite.get());
    if (it == pictures_.end() || it->second.sprite.expired()) {
        SDL_Surface* surface = sprite->surface.get();
        Entry entry{renderer_.CreateTexture(surface),
                    sprite->Width(),
                    sprite->Height(),
                    IsOpaque(surface),
                    frame_,
                    sprite};
        it = pictures_.insert_or_assign(sprite.get(), std::move(entry)).first;
    }
    return Use(it->second);
}

CachedTexture TextureCache::PictureFor(const SpriteRef& sprite, const Quad& quad) {
    const CachedTexture full = Picture(sprite);
    if (!full.texture || !renderer_.Software()) return full;
    const bool upright = std::fabs(quad[0].y - quad[1].y) < 1e-3f &&
                         std::fabs(quad[0].x - quad[3].x) < 1e-3f && quad[1].x > quad[0].x &&
                         quad[3].y > quad[0].y;
    if (!upright) return full;
    const int w = static_cast<int>(std::lround(quad[1].x) - std::lround(quad[0].x));
    const int h = static_cast<int>(std::lround(quad[3].y) - std::lround(quad[0].y));
    if ((w == full.width && h == full.height) || w <= 0 || h <= 0 || w > kMaxScaledSide ||
        h > kMaxScaledSide) {
        return full;
    }
    const SizedKey key{sprite.get(), w, h};
    auto it = sized_.find(key);
    if (it == sized_.end() || it->second.sprite.expired()) {
        // A size that changes every frame (a card turning, growing) is drawn scaled: a copy
        // for each frame's size would cost more than it saves. A size asked for in two frames
        // running is there to stay.
        auto [asked, first] = askedSizes_.try_emplace(key, frame_);
        if (first || asked->second + 1 < frame_) {
            asked->second = frame_;
            return full;
        }
        SurfacePtr scaled = MakeSurface(w, h);
        SDL_Surface* source = sprite->surface.get();
        if (!scaled || source->format->format != scaled->format->format ||
            SDL_SoftStretchLinear(source, nullptr, scaled.get(), nullptr) != 0) {
            return full;
        }
        Entry entry{renderer_.CreateTexture(scaled.get()), w, h, full.opaque, frame_, sprite};
        it = sized_.insert_or_assign(key, std::move(entry)).first;
    }
    return Use(it->second);
}

CachedTexture TextureCache::Text(std::string_view text, const TextStyle& style, float maxWidth) {
    if (text.empty()) return {};
    std::string key = TextKey(text, style, maxWidth);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SurfacePtr block = RenderTextBlock(fonts_, text, style, maxWidth);
        Entry entry{block ? renderer_.CreateTexture(block.get()) : nullptr,
                    block ? block->w : 0,
                    block ? block->h : 0,
                    false,
                    frame_,
                    {}};
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    return Use(it->second);
}

void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(texts_,
                  [&](const auto& kv) { return frame_ - kv.second.lastUsed > kIdleFrames; });
    auto stale = [&](const auto& kv) {
        return kv.second.sprite.expired() || frame_ - kv.second.lastUsed > kIdleFrames;
    };
    std::erase_if(pictures_, stale);
    std::erase_if(sized_, stale);
    std::erase_if(askedSizes_, [&](const auto& kv) { return kv.second + 1 < frame_; });
}

}  // namespace engine::gfx
