#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/render/sdl_handles.hpp"

namespace corvanta {

// A chosen photo made ready for upload: the centre square scaled to 512 x 512 and its PNG bytes.
struct ProfilePhoto {
    static constexpr int kLoadSide = 512;    // longest side a chosen picture is loaded at
    static constexpr int kUploadSide = 512;  // the uploaded square

    engine::gfx::SurfacePtr square;
    std::string png;
};

// The picture in `file` (PNG or JPEG) with its longer side at most `maxSide`; null when it
// cannot be read or decoded.
engine::gfx::SurfacePtr LoadPhoto(const std::filesystem::path& file, int maxSide);

// The largest centred square of the picture, as a 32-bit RGBA copy.
engine::gfx::SurfacePtr CentreSquare(const SDL_Surface& picture);

// Load, crop to the centre square, scale to 512 x 512 and encode; nothing on any failure.
std::optional<ProfilePhoto> PrepareProfilePhoto(const std::filesystem::path& file);

}  // namespace corvanta
