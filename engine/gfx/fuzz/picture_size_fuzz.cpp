#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/gfx/pictures/picture_files.hpp"

// Downloaded bytes are anything at all: the header reader must never read past them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0;
    engine::gfx::ReadPictureSize(std::span<const std::uint8_t>(data, size), width, height);
    return 0;
}
