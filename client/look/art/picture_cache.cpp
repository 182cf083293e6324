/*
 * Keeps the generated pictures in one binary file so that a later start can load them instead of
 * drawing. CachedArt forms a key from the generator version and the fonts, tries to read the file
 * under it, and on any mismatch draws the pictures and stores them. The file is a magic text, the
 * key, a count and one record per picture with zlib-packed pixels. ReadPicture and
 * WritePictureCache must agree on the order of the fields, since the file does not name them.
 */
#include "client/look/art/picture_cache.hpp"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "client/look/art/art.hpp"
#include "engine/art/surface.hpp"
#include "engine/core/log.hpp"

namespace corvanta::art {
namespace {

namespace fs = std::filesystem;
using engine::art::Picture;

// A file that does not begin with exactly these bytes counts as no cache. Changing this text
// together with the layout makes old files get redrawn instead of misread.
constexpr std::string_view kMagic = "corvanta pictures 1\n";
constexpr const char* kFileName = "pictures.bin";
// No generated picture comes near this; a larger figure can only be damage.
constexpr std::int32_t kMaxSide = 4096;

// The lowest byte goes first whatever the machine's byte order: 300 is written as 2C 01 00 00.
void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

// The length goes before the bytes, so a text may hold line breaks or zero bytes; packed pixels
// are stored this way too.
void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Reads the file's fields in order; any read past the end fails every later read as well.
class Reader {
  public:
    explicit Reader(std::string_view data) : data_(data) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && at_ == data_.size(); }

    // After a failed read Take gives no bytes and the value is 0. The cast to unsigned char keeps
    // bytes from 0x80 up from being sign-extended over the higher bits.
    std::uint32_t U32() {
        const std::string_view bytes = Take(4);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::string_view Text() { return Take(U32()); }

    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could overflow
    // on a damaged length. With 10 bytes and at_ at 8, asking for 4 fails because only 2 are left.
    // The result points into the caller's data and lives no longer than it.
    std::string_view Take(std::size_t size) {
        if (!ok_ || size > data_.size() - at_) {
            ok_ = false;
            return {};
        }
        const std::string_view bytes = data_.substr(at_, size);
        at_ += size;
        return bytes;
    }

  private:
    std::string_view data_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// A missing font still gets an identity, so a key can always be formed. Replacing a font file
// under the same path changes its size or time, and with it the key.
std::string FontIdentity(const fs::path& font) {
    std::error_code error;
    const auto size = fs::file_size(font, error);
    if (error) return font.string() + " (missing)";
    const auto changed = fs::last_write_time(font, error).time_since_epoch().count();
    return font.string() + " " + std::to_string(size) + " " + std::to_string(changed);
}

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// A 32-bit SDL surface's rows have no padding, so its pixels are one block.
std::string_view Pixels(const SDL_Surface& surface) {
    return {static_cast<const char*>(surface.pixels),
            static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(surface.h)};
}

std::optional<std::string> Compress(std::string_view pixels) {
    // compressBound gives the worst-case size, so compress2 has room enough; it then sets size to
    // the length really used and the string is cut to that.
    uLongf size = compressBound(static_cast<uLong>(pixels.size()));
    std::string packed(size, '\0');
    // The fastest level: the pictures are flat colours and shrink well at any level.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(pixels.data()), static_cast<uLong>(pixels.size()),
                  Z_BEST_SPEED) != Z_OK)
        return std::nullopt;
    packed.resize(size);
    return packed;
}

// Inflates exactly one surface's worth of pixels into it.
bool Inflate(std::string_view packed, SDL_Surface& surface) {
    const std::string_view pixels = Pixels(surface);
    // A stream too long for the surface makes uncompress fail, and a shorter one is caught by
    // comparing the sizes, as it would leave part of the surface unfilled.
    uLongf size = static_cast<uLongf>(pixels.size());
    return uncompress(static_cast<Bytef*>(surface.pixels), &size,
                      reinterpret_cast<const Bytef*>(packed.data()),
                      static_cast<uLong>(packed.size())) == Z_OK &&
           size == pixels.size();
}

std::optional<Picture> ReadPicture(Reader& in) {
    Picture picture;
    picture.path = std::string(in.Text());
    // The four borders are in the record even when the flag is 0, so the fields have the same
    // places in each record.
    const bool hasBorders = in.U32() != 0;
    engine::art::SliceBorders borders;
    borders.left = in.I32();
    borders.top = in.I32();
    borders.right = in.I32();
    borders.bottom = in.I32();
    if (hasBorders) picture.borders = borders;
    const std::int32_t width = in.I32();
    const std::int32_t height = in.I32();
    const std::string_view packed = in.Text();
    // One check covers all the reads above, because a failed read makes the later ones fail too.
    // It comes before the surface is made so that a damaged size cannot ask for a huge allocation.
    if (!in.ok() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    picture.surface = engine::art::MakePictureSurface(width, height);
    if (!picture.surface || !Inflate(packed, *picture.surface)) return std::nullopt;
    return picture;
}

}  // namespace

std::string PictureCacheKey(const engine::art::FontPaths& fonts) {
    return std::string(ArtVersion()) + "\n" + FontIdentity(fonts.regular) + "\n" +
           FontIdentity(fonts.bold);
}

std::optional<std::vector<Picture>> ReadPictureCache(const fs::path& file, std::string_view key) {
    const std::optional<std::string> data = ReadWhole(file);
    if (!data) return std::nullopt;
    Reader in(*data);
    if (in.Take(kMagic.size()) != kMagic || in.Text() != key) return std::nullopt;
    // The count is not used to reserve memory, since a damaged one could be in the billions; the
    // loop stops at the first record that cannot be read.
    const std::uint32_t count = in.U32();
    if (!in.ok()) return std::nullopt;
    std::vector<Picture> pictures;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::optional<Picture> picture = ReadPicture(in);
        if (!picture) return std::nullopt;
        pictures.push_back(std::move(*picture));
    }
    // Bytes left over after the last picture also count as damage.
    if (!in.atEnd()) return std::nullopt;
    return pictures;
}

files::WriteError WritePictureCache(const fs::path& file, std::string_view key,
                                    const std::vector<Picture>& pictures) {
    // The whole file is put together in memory first, so a picture that cannot be stored ends the
    // call with the old file untouched.
    std::string out(kMagic);
    PutText(out, key);
    PutU32(out, static_cast<std::uint32_t>(pictures.size()));
    for (const Picture& picture : pictures) {
        // The file does not record a pixel format, so only surfaces in the one shared format may
        // go in.
        if (!picture.surface || picture.surface->format->format != engine::art::kPictureFormat)
            return {"the picture " + picture.path + " has no pixels in the picture format"};
        PutText(out, picture.path);
        const engine::art::SliceBorders borders =
            picture.borders.value_or(engine::art::SliceBorders{});
        // The flag keeps a picture without borders apart from one whose borders are all zero.
        PutU32(out, picture.borders ? 1 : 0);
        for (int edge : {borders.left, borders.top, borders.right, borders.bottom})
            PutU32(out, static_cast<std::uint32_t>(edge));
        PutU32(out, static_cast<std::uint32_t>(picture.surface->w));
        PutU32(out, static_cast<std::uint32_t>(picture.surface->h));
        const std::optional<std::string> packed = Compress(Pixels(*picture.surface));
        if (!packed) return {"the picture " + picture.path + " could not be compressed"};
        PutText(out, *packed);
    }
    return files::WriteFileAtomically(file, out);
}

std::vector<Picture> CachedArt(const fs::path& folder, const engine::art::FontPaths& fonts) {
    const fs::path file = folder / kFileName;
    const std::string key = PictureCacheKey(fonts);
    // Any reason for an unusable cache ends here in the same way: the pictures are drawn and the
    // file is written anew.
    if (std::optional<std::vector<Picture>> cached = ReadPictureCache(file, key))
        return std::move(*cached);
    std::vector<Picture> pictures = GenerateArt(fonts);
    std::error_code error;
    fs::create_directories(folder, error);
    // Failing to store costs only time at the next start, so it is logged and the drawn pictures
    // are still returned.
    if (error) {
        engine::LogWarn("the pictures could not be kept for the next start: " + error.message());
    } else if (files::WriteError failed = WritePictureCache(file, key, pictures)) {
        engine::LogWarn("the pictures could not be kept for the next start: " + failed.what);
    }
    return pictures;
}

}  // namespace corvanta::art
