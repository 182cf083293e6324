/*
 * Reads pictures from memory or disk into sprites and writes sprites out as PNG. DecodePicture
 * first reads the size from the header with ReadPictureSize and hands the bytes to SDL_image only
 * if both sides are within the limit. Both loading routes end in FromLoaded, which converts the
 * pixels to one format. Failures come back as null or false, not as exceptions of this code's own.
 */
#include "engine/gfx/pictures/picture_files.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/gfx/render/png.hpp"
#include "files/atomic_file.hpp"

namespace engine::gfx {

namespace {

// Every picture the renderer holds is in the one 32-bit format.
SpriteRef FromLoaded(std::string path, SDL_Surface* loaded) {
    // Takes ownership at once, so the loaded surface is freed on every return; null here means
    // that loading failed.
    SurfacePtr owned(loaded);
    if (!owned) return nullptr;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return nullptr;
    return MakeSprite(std::move(path), std::move(converted));
}

// Most significant byte first: 0x01, 0x02 gives 1 * 256 + 2 = 258. The caller must have checked
// that at + count lies within the data.
int BigEndian(std::span<const std::uint8_t> b, std::size_t at, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

bool ReadPictureSize(std::span<const std::uint8_t> b, int& width, int& height) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin())) {
        // IHDR comes first; its sizes are 31-bit.
        width = BigEndian(b, 16, 4) & 0x7fffffff;
        height = BigEndian(b, 20, 4) & 0x7fffffff;
        return true;
    }
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return false;
    // JPEG: walk the segments to the first start-of-frame.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return false;
        const std::uint8_t marker = b[at + 1];
        // Extra 0xff bytes may pad the space before a marker; step over them one at a time.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const int length = BigEndian(b, at + 2, 2);
        // 0xc4, 0xc8 and 0xcc lie within the start-of-frame range but do not start a frame.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // After marker and length (4 bytes) comes one byte of precision, so height is at +5
            // and width at +7, ending at +9.
            if (at + 9 > b.size()) return false;
            height = BigEndian(b, at + 5, 2);
            width = BigEndian(b, at + 7, 2);
            return true;
        }
        // The length counts its own two bytes, so less than 2 is malformed. A length of 16 moves
        // on by 18, the marker included.
        if (length < 2) return false;
        at += 2 + static_cast<std::size_t>(length);
    }
    return false;
}

SpriteRef DecodePicture(std::string path, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    int width = 0, height = 0;
    if (!ReadPictureSize(bytes, width, height) || width <= 0 || height <= 0 ||
        width > kMaxPictureSide || height > kMaxPictureSide) {
        LogWarn("picture " + path + " refused: not a PNG or JPEG of at most " +
                std::to_string(kMaxPictureSide) + " pixels a side");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close rw. It reads the caller's bytes in place, which is fine as
    // decoding ends before the return.
    return FromLoaded(std::move(path), IMG_Load_RW(rw, 1));
}

// The sprite's path is the bare file name with its extension, without any folder.
SpriteRef LoadPictureFile(const std::filesystem::path& file) {
    return FromLoaded(file.filename().string(), IMG_Load(file.string().c_str()));
}

bool SavePicturePng(const Sprite& sprite, const std::filesystem::path& file) {
    // A sprite without pixels yields an empty vector and so takes the same failure path as a
    // failed encoding.
    const std::vector<std::uint8_t> png =
        sprite.surface ? EncodePng(sprite.surface.get()) : std::vector<std::uint8_t>{};
    if (png.empty()) {
        LogError("could not encode " + file.string() + ": " + IMG_GetError());
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (const auto error = files::WriteFileAtomically(file, bytes)) {
        LogError("could not write " + file.string() + ": " + error.what);
        return false;
    }
    return true;
}

}  // namespace engine::gfx
