#include "engine/gfx/render/texture_cache.hpp"

#include <cstdio>

namespace engine::gfx {

namespace {

constexpr std::uint64_t kIdleFrames = 300;

std::string TextKey(std::string_view text, const TextStyle& s, float maxWidth) {
  std::string key(text);
  char tail[96];
  std::snprintf(tail, sizeof tail, "\x1f%d|%02x%02x%02x%02x|%d%d%d%d%d%d|%.2f|%.1f", s.size, s.color.r, s.color.g,
                s.color.b, s.color.a, s.bold, s.italic, static_cast<int>(s.horizontal),
                static_cast<int>(s.vertical), s.wrap, s.rich, s.lineSpacing, s.wrap ? maxWidth : 0.f);
  return key + tail;
}

}  // namespace

CachedTexture TextureCache::Picture(const SpriteRef& sprite) {
  if (!sprite || !sprite->surface) return {};
  auto it = pictures_.find(sprite.get());
  if (it == pictures_.end() || it->second.sprite.expired()) {
    Entry entry{renderer_.CreateTexture(sprite->surface.get()), sprite->Width(), sprite->Height(), frame_, sprite};
    it = pictures_.insert_or_assign(sprite.get(), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

CachedTexture TextureCache::Text(std::string_view text, const TextStyle& style, float maxWidth) {
  if (text.empty()) return {};
  std::string key = TextKey(text, style, maxWidth);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SurfacePtr block = RenderTextBlock(fonts_, text, style, maxWidth);
    Entry entry{block ? renderer_.CreateTexture(block.get()) : nullptr, block ? block->w : 0, block ? block->h : 0,
                frame_, {}};
    it = texts_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

void TextureCache::EndFrame() {
  ++frame_;
  std::erase_if(texts_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kIdleFrames; });
  std::erase_if(pictures_, [&](const auto& kv) {
    return kv.second.sprite.expired() || frame_ - kv.second.lastUsed > kIdleFrames;
  });
}

}  // namespace engine::gfx
