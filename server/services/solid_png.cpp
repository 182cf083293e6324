/*
 * Builds a PNG in memory: a header, zlib-packed pixel rows and an end mark, each framed by Chunk.
 */
#include "server/services/solid_png.hpp"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace corvanta::server {

namespace {

// Writes the highest byte first, as PNG requires: 96 becomes 00 00 00 60. The shift must be signed
// for the loop to end below zero.
void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// The length counts the data alone, while the checksum covers the four type letters too.
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutU32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                 static_cast<uInt>(body.size()))));
}

}  // namespace

std::string SolidPng(int size, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(size));
    PutU32(header, static_cast<std::uint32_t>(size));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace

    std::string rows;
    for (int y = 0; y < size; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < size; ++x)
            rows += {static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)};
    }
    // compressBound gives the worst case; compress2 then lowers packedSize to the real length,
    // which IDAT uses. For size 96 the input is 96 x (1 + 3 x 96) = 27744 bytes.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("png compression failed");
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace corvanta::server
