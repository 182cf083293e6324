/*
 * Keeps textures for whole pictures, for scaled and tinted copies of them, and for blocks of text,
 * each in its own map and stamped with the frame that last used it. With a software renderer, a
 * picture or 9-slice request goes through Picture first and then to Copy, which gives nothing
 * until a size has proved steady; the caller then draws the full picture or the cells. EndFrame
 * moves the frame counter that all these ages are measured by, so it has to run once after each
 * frame.
 */
#include "engine/gfx/render/texture_cache.hpp"

#include <cmath>
#include <cstring>

namespace engine::gfx {

namespace {

// Counted in EndFrame calls and tested only at a sweep: an entry last used in frame 29 goes when
// the counter reaches 330 (301 idle), and so does one last used in frame 0, since at 300 it is not
// yet over the limit.
constexpr std::uint64_t kIdleFrames = 300;
// Idle entries are looked for this often, not every frame: a busy screen has hundreds.
constexpr std::uint64_t kSweepFrames = 30;

// The text and, after a separator, its style in raw bytes: every frame asks for every text, so
// the key is built without formatting, into a buffer kept between calls. Widths and spacing are
// rounded as a layout reads them.
void TextKey(std::string& key, std::string_view text, const TextStyle& s, float maxWidth) {
    // The width counts only for wrapped text, so an unwrapped text shares one entry at any width.
    // Wrapped widths of 120.31 and 120.34 both give 1203.
    const std::int32_t fields[] = {
        s.size,
        static_cast<std::int32_t>(s.color.r | s.color.g << 8 | s.color.b << 16 | s.color.a << 24),
        s.bold | s.italic << 1 | s.wrap << 2 | s.rich << 3 |
            static_cast<std::int32_t>(s.horizontal) << 4 |
            static_cast<std::int32_t>(s.vertical) << 8,
        static_cast<std::int32_t>(std::lround(s.lineSpacing * 100)),
        static_cast<std::int32_t>(s.wrap ? std::lround(maxWidth * 10) : 0)};
    key.clear();
    key.append(text);
    key.push_back('\x1f');
    key.append(reinterpret_cast<const char*>(fields), sizeof fields);
}

// False is the careful answer, as it only costs blending. A surface that must be locked gets it
// without its pixels being read; the others with alpha are read as four bytes a pixel.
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
// -1 also marks a free slot for AddCut, so a 9-slice key starts from this value.
constexpr std::array<int, 4> kWhole{-1, -1, -1, -1};

// Turned and mirrored quads fail: the top edge must be level, the left edge vertical, and both
// sides of positive length.
bool Upright(const Quad& quad) {
    return std::fabs(quad[0].y - quad[1].y) < 1e-3f && std::fabs(quad[0].x - quad[3].x) < 1e-3f &&
           quad[1].x > quad[0].x && quad[3].y > quad[0].y;
}

// Callers round edges and subtract, rather than rounding lengths, so neighbours meet without a
// gap: edges 10.4 and 20.6 give 10 and 21, a width of 11.
int Pixel(float v) {
    return static_cast<int>(std::lround(v));
}

// Copies texels without scaling: the cell of a 9-slice that keeps its size, exactly.
void CopyPixels(const SDL_Surface& from, const SDL_Rect& src, SDL_Surface& to,
                const SDL_Rect& dst) {
    // Row by row, because each surface has its own pitch, which can be more than its width in
    // bytes.
    for (int y = 0; y < src.h; ++y) {
        std::memcpy(static_cast<Uint8*>(to.pixels) + (dst.y + y) * to.pitch + dst.x * 4,
                    static_cast<const Uint8*>(from.pixels) + (src.y + y) * from.pitch + src.x * 4,
                    static_cast<std::size_t>(src.w) * 4);
    }
}

// Multiplies every pixel by the tint, as SDL's colour and alpha modulation do when drawing.
void BakeTint(SDL_Surface& surface, Color tint) {
    if (tint == Color{}) return;
    for (int y = 0; y < surface.h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 p = row[x];
            const auto mul = [](Uint32 c, std::uint8_t m) { return (c & 0xff) * m / 255; };
            // The shifts fit the ARGB8888 layout of MakeSurface. A channel of 200 with a tint of
            // 128 becomes 200 * 128 / 255 = 100, and a tint of 255 leaves it as it was.
            row[x] = mul(p >> 24, tint.a) << 24 | mul(p >> 16, tint.r) << 16 |
                     mul(p >> 8, tint.g) << 8 | mul(p, tint.b);
        }
    }
}

// Where a cell of a 9-slice falls: up to four cut positions a side.
bool AddCut(std::array<int, 4>& cuts, int at) {
    // Neighbouring cells share cuts: columns 0 to 12, 12 to 88 and 88 to 100 fill the four slots
    // with 0, 12, 88, 100. A fifth distinct position fails.
    for (int& cut : cuts) {
        if (cut == at) return true;
        if (cut < 0) {
            cut = at;
            return true;
        }
    }
    return false;
}

}  // namespace

std::size_t TextureCache::SizedKeyHash::operator()(const SizedKey& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    // Each step depends on the ones before, so the order of the fields counts and 100 by 50 mixes
    // differently from 50 by 100.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.width));
    mix(static_cast<std::size_t>(k.height));
    for (int cut : k.cutsX) mix(static_cast<std::size_t>(cut));
    for (int cut : k.cutsY) mix(static_cast<std::size_t>(cut));
    mix(std::size_t{k.tint.r} | std::size_t{k.tint.g} << 8 | std::size_t{k.tint.b} << 16 |
        std::size_t{k.tint.a} << 24);
    return h;
}

// The texture handed out stays owned by the entry, which a later EndFrame may erase, so ask again
// each frame instead of keeping it.
CachedTexture TextureCache::Use(Entry& entry) {
    entry.lastUsed = frame_;
    return {entry.texture.get(), entry.width, entry.height, entry.opaque};
}

CachedTexture TextureCache::Picture(const SpriteRef& sprite) {
    if (!sprite || !sprite->surface) return {};
    // A picture is asked for twice running as it is drawn (its size, then its copy).
    if (sprite.get() == lastSprite_ && lastPicture_ && !lastPicture_->sprite.expired()) {
        return Use(*lastPicture_);
    }
    auto it = pictures_.find(sprite.get());
    // The key is a bare address, which a new sprite can take over from a dead one. The expired
    // weak pointer shows this, and insert_or_assign then replaces the old texture where emplace
    // would keep it.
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
    lastSprite_ = sprite.get();
    lastPicture_ = &it->second;  // elements keep their place when the map grows
    return Use(it->second);
}

CachedTexture TextureCache::Copy(const SpriteRef& sprite, const SizedKey& key, bool opaque,
                                 std::span<const CopyCell> cells) {
    auto it = sized_.find(key);
    if (it == sized_.end() || it->second.sprite.expired()) {
        // A size that changes every frame (a card turning, growing) is drawn scaled: a copy
        // for each frame's size would cost more than it saves. A size asked for in two frames
        // running is there to stay.
        auto [asked, first] = askedSizes_.try_emplace(key, frame_);
        // A key first asked for in frame 7 gets its copy in frame 8. If it is next asked for in
        // frame 9, 7 + 1 < 9 starts the count again from 9.
        if (first || asked->second + 1 < frame_) {
            asked->second = frame_;
            copyAsked_ = true;
            return {};
        }
        SurfacePtr copy = MakeSurface(key.width, key.height);
        // Both callers have already had a texture from Picture, so the sprite and its surface
        // exist.
        SDL_Surface* source = sprite->surface.get();
        // CopyPixels moves raw bytes and SDL's stretch does not convert, so both surfaces must
        // share one format.
        if (!copy || source->format->format != copy->format->format) return {};
        for (const CopyCell& cell : cells) {
            if (cell.from.w <= 0 || cell.from.h <= 0 || cell.to.w <= 0 || cell.to.h <= 0) continue;
            if (cell.from.w == cell.to.w && cell.from.h == cell.to.h) {
                CopyPixels(*source, cell.from, *copy, cell.to);
            } else if (SDL_SoftStretchLinear(source, &cell.from, copy.get(), &cell.to) != 0) {
                return {};
            }
        }
        BakeTint(*copy, key.tint);
        // A see-through tint makes even an opaque picture need blending.
        Entry entry{renderer_.CreateTexture(copy.get()), key.width, key.height,
                    opaque && key.tint.a == 255,         frame_,    sprite};
        it = sized_.insert_or_assign(key, std::move(entry)).first;
    }
    CachedTexture made = Use(it->second);
    made.tinted = true;
    return made;
}

CachedTexture TextureCache::PictureFor(const SpriteRef& sprite, const Quad& quad, Color tint) {
    const CachedTexture full = Picture(sprite);
    if (!full.texture || !renderer_.Software() || !Upright(quad)) return full;
    const int w = Pixel(quad[1].x) - Pixel(quad[0].x);
    const int h = Pixel(quad[3].y) - Pixel(quad[0].y);
    // At its own size and untinted, the full picture is already the exact copy.
    if ((w == full.width && h == full.height && tint == Color{}) || w <= 0 || h <= 0 ||
        w > kMaxScaledSide || h > kMaxScaledSide) {
        return full;
    }
    const CopyCell whole{{0, 0, full.width, full.height}, {0, 0, w, h}};
    const CachedTexture copy =
        Copy(sprite, {sprite.get(), w, h, kWhole, kWhole, tint}, full.opaque, {&whole, 1});
    // The full picture comes back with tinted false, so the caller still applies the tint itself.
    return copy.texture ? copy : full;
}

CachedTexture TextureCache::NineSliceFor(const SpriteRef& sprite, const Quad& quad,
                                         const Mesh& cells, Color tint) {
    const CachedTexture full = Picture(sprite);
    constexpr std::size_t kCells = 9;
    // Cells come as four vertices each, and the parts array holds nine.
    if (!full.texture || !renderer_.Software() || !Upright(quad) || cells.vertices.empty() ||
        cells.vertices.size() % 4 != 0 || cells.vertices.size() > 4 * kCells) {
        return {};
    }
    const int left = Pixel(quad[0].x), top = Pixel(quad[0].y);
    const int w = Pixel(quad[1].x) - left, h = Pixel(quad[3].y) - top;
    if (w <= 0 || h <= 0 || w > kMaxScaledSide || h > kMaxScaledSide) return {};
    SizedKey key{sprite.get(), w, h, kWhole, kWhole, tint};
    std::array<CopyCell, kCells> parts{};
    const std::size_t count = cells.vertices.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        // AppendRect's corners: top left, top right, bottom right, bottom left.
        const SDL_Vertex& a = cells.vertices[4 * i];
        const SDL_Vertex& c = cells.vertices[4 * i + 2];
        // Measured from the quad's corner, so a panel moved by whole pixels keeps its key and its
        // copy.
        const int x0 = Pixel(a.position.x) - left, y0 = Pixel(a.position.y) - top;
        const int x1 = Pixel(c.position.x) - left, y1 = Pixel(c.position.y) - top;
        // Texture coordinates run from 0 to 1: 0.25 of a 48 texel width is texel 12.
        const int u0 = Pixel(a.tex_coord.x * full.width), v0 = Pixel(a.tex_coord.y * full.height);
        const int u1 = Pixel(c.tex_coord.x * full.width), v1 = Pixel(c.tex_coord.y * full.height);
        if (!AddCut(key.cutsX, x0) || !AddCut(key.cutsX, x1) || !AddCut(key.cutsY, y0) ||
            !AddCut(key.cutsY, y1)) {
            return {};
        }
        parts[i] = {{u0, v0, u1 - u0, v1 - v0}, {x0, y0, x1 - x0, y1 - y0}};
    }
    return Copy(sprite, key, full.opaque, std::span(parts).first(count));
}

CachedTexture TextureCache::Text(std::string_view text, const TextStyle& style, float maxWidth) {
    if (text.empty()) return {};
    TextKey(textKey_, text, style, maxWidth);
    auto it = texts_.find(textKey_);
    if (it == texts_.end()) {
        SurfacePtr block = RenderTextBlock(fonts_, text, style, maxWidth);
        // A block that could not be rendered is stored too, with a null texture, so it is not
        // tried again every frame.
        Entry entry{block ? renderer_.CreateTexture(block.get()) : nullptr,
                    block ? block->w : 0,
                    block ? block->h : 0,
                    false,
                    frame_,
                    {}};
        it = texts_.emplace(textKey_, std::move(entry)).first;
    }
    return Use(it->second);
}

void TextureCache::EndFrame() {
    ++frame_;
    copiesDue_ = copyAsked_;
    copyAsked_ = false;
    // Dropped before the sweep, which may erase the entry this points to.
    lastSprite_ = nullptr;
    lastPicture_ = nullptr;
    if (frame_ % kSweepFrames != 0) return;
    // Text entries hold an empty weak pointer, which counts as expired, so the stale test below
    // would drop them all.
    std::erase_if(texts_,
                  [&](const auto& kv) { return frame_ - kv.second.lastUsed > kIdleFrames; });
    auto stale = [&](const auto& kv) {
        return kv.second.sprite.expired() || frame_ - kv.second.lastUsed > kIdleFrames;
    };
    std::erase_if(pictures_, stale);
    std::erase_if(sized_, stale);
    // The counter has already moved on, so a size asked for in frame 29 survives the sweep at 30
    // and can still get its copy.
    std::erase_if(askedSizes_, [&](const auto& kv) { return kv.second + 1 < frame_; });
}

}  // namespace engine::gfx
