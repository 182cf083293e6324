/*
 * Turns a chosen file into a square PNG ready for upload. PrepareProfilePhoto runs the chain:
 * LoadPhoto reads, decodes and shrinks, CentreSquare crops, ScaleTexture brings the crop to the
 * upload size and EncodePng writes the bytes. A stage that fails gives an empty result, and the
 * chain stops there.
 */
#include "client/social/profile/photo/profile_photo.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "client/session/views/scale_texture.hpp"
#include "engine/gfx/pictures/picture_files.hpp"
#include "engine/gfx/render/png.hpp"

namespace corvanta {
namespace {

// A photo file larger than this is not read: no phone picture needs more.
constexpr std::uintmax_t kMaxPhotoBytes = 32u * 1024 * 1024;

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // Checked before reading, so an oversized file is never loaded into memory.
    if (error || size == 0 || size > kMaxPhotoBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A read that broke off, or a file that changed size meanwhile, counts as a failure.
    if (bytes.size() != size) return std::nullopt;
    return bytes;
}

// SDL takes a non-const pointer here but makes a new surface, so the caller's picture stays as it
// was.
engine::gfx::SurfacePtr Rgba(const SDL_Surface& picture) {
    return engine::gfx::SurfacePtr(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

engine::gfx::SurfacePtr LoadPhoto(const std::filesystem::path& file, int maxSide) {
    const auto bytes = ReadFile(file);
    if (!bytes) return nullptr;
    const engine::gfx::SpriteRef decoded = engine::gfx::DecodePicture(file.string(), *bytes);
    if (!decoded || !decoded->surface) return nullptr;
    const SDL_Surface& picture = *decoded->surface;
    const int longer = std::max(picture.w, picture.h);
    // Smaller pictures are not enlarged, only converted to a copy of their own.
    if (longer <= maxSide) return Rgba(picture);
    // A 4000 x 3000 picture with maxSide 512 becomes 512 x 384. The lower bound of 1 matters for
    // thin ones: a height of 5 would give 0.
    const int w = std::max(1, static_cast<int>(static_cast<long>(picture.w) * maxSide / longer));
    const int h = std::max(1, static_cast<int>(static_cast<long>(picture.h) * maxSide / longer));
    engine::gfx::SurfacePtr rgba = Rgba(picture);
    return rgba ? ScaleTexture(*rgba, w, h) : nullptr;
}

engine::gfx::SurfacePtr CentreSquare(const SDL_Surface& picture) {
    const int side = std::min(picture.w, picture.h);
    if (side <= 0) return nullptr;
    engine::gfx::SurfacePtr rgba = Rgba(picture);
    engine::gfx::SurfacePtr square(
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    if (!rgba || !square) return nullptr;
    // Without this the blit could blend with the empty square instead of copying colour and alpha
    // as they are.
    SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
    // For 512 x 384 the side is 384 and the cut starts at x = 64, y = 0.
    SDL_Rect from{(picture.w - side) / 2, (picture.h - side) / 2, side, side};
    if (SDL_BlitSurface(rgba.get(), &from, square.get(), nullptr) != 0) return nullptr;
    return square;
}

std::optional<ProfilePhoto> PrepareProfilePhoto(const std::filesystem::path& file) {
    const engine::gfx::SurfacePtr loaded = LoadPhoto(file, ProfilePhoto::kLoadSide);
    if (!loaded) return std::nullopt;
    const engine::gfx::SurfacePtr cropped = CentreSquare(*loaded);
    if (!cropped) return std::nullopt;
    ProfilePhoto photo;
    // The crop can be smaller than the target, so this step may enlarge: that 384 square becomes
    // 512.
    photo.square = ScaleTexture(*cropped, ProfilePhoto::kUploadSide, ProfilePhoto::kUploadSide);
    if (!photo.square) return std::nullopt;
    const std::vector<std::uint8_t> png = engine::gfx::EncodePng(photo.square.get());
    if (png.empty()) return std::nullopt;
    photo.png.assign(png.begin(), png.end());
    return photo;
}

}  // namespace corvanta
