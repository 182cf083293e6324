/*
 * Encodes a surface as PNG bytes in memory by giving SDL_image a stream whose callbacks work on a
 * local MemoryFile. EncodePng stores a pointer to that object in the stream and the callbacks get
 * it back through FileOf, so the object has to outlive the stream.
 */
#include "engine/gfx/render/png.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine::gfx {

namespace {

// A growable in-memory file for SDL's writers.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
};

MemoryFile& FileOf(SDL_RWops* rw) {
    return *static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 SizeOf(SDL_RWops* rw) {
    return static_cast<Sint64>(FileOf(rw).bytes.size());
}

Sint64 SeekIn(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryFile& f = FileOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(f.at)
                                                : static_cast<Sint64>(f.bytes.size());
    const Sint64 to = base + offset;
    if (to < 0) return -1;
    // A position past the end is accepted; the array grows only when something is written there.
    f.at = static_cast<std::size_t>(to);
    return to;
}

size_t ReadFrom(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t WriteTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryFile& f = FileOf(rw);
    const std::size_t n = size * count;
    // Writing after a seek back overwrites in place, and writing past the end fills the gap with
    // zeros.
    if (f.at + n > f.bytes.size()) f.bytes.resize(f.at + n);
    std::memcpy(f.bytes.data() + f.at, data, n);
    f.at += n;
    return count;
}

int CloseFile(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(SDL_Surface* surface) {
    if (!surface) return {};
    MemoryFile file;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return {};
    rw->size = SizeOf;
    rw->seek = SeekIn;
    rw->read = ReadFrom;
    rw->write = WriteTo;
    rw->close = CloseFile;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    // The last argument hands the stream over to be closed by the save, which runs CloseFile, so
    // rw is not freed here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return {};
    return std::move(file.bytes);
}

}  // namespace engine::gfx
