/*
 * Stores uploaded pictures as files in one folder and reads them back by reference. Save tells the
 * type from the leading bytes, draws a random name and returns a reference whose part after the
 * slash is the file name. Load checks a reference before using it and derives the content type
 * from the extension. The folder name is the only state, so what can be loaded depends on the disk
 * alone.
 */
#include "server/services/image_store.hpp"

#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "files/atomic_file.hpp"
#include "server/social/picture_reference.hpp"
#include "server/storage/owner_only.hpp"

namespace corvanta::server {

namespace {

constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kJpeg("\xff\xd8\xff", 3);

// Sixteen random bytes become 32 hex digits, high half first: the byte 0xa7 gives "a7". Throws
// when no random bytes can be had, so a name is never built from the zeroed array.
std::string RandomHexName() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name;
    for (const unsigned char b : bytes) {
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    return name;
}

}  // namespace

ImageStore::ImageStore(std::string folder) : folder_(std::move(folder)) {}

ImageStore::Result ImageStore::Save(std::string_view bytes) const {
    if (folder_.empty()) return {{}, "This server does not keep pictures."};
    if (bytes.size() > kMaxBytes) return {{}, "The picture is larger than 2 MB."};
    // Taken from the content, not from the client's file name, because Load later turns the
    // extension into the content type.
    std::string extension;
    if (bytes.starts_with(kPng)) {
        extension = "png";
    } else if (bytes.starts_with(kJpeg)) {
        extension = "jpg";
    } else {
        return {{}, "Only PNG and JPEG pictures can be uploaded."};
    }
    const std::string reference = UploadReference(RandomHexName(), extension);
    // The folder already stands for the "uploads" part, so "uploads/ab.png" is written as "ab.png"
    // inside it.
    const std::filesystem::path target =
        std::filesystem::path(folder_) / reference.substr(reference.find('/') + 1);
    CreateOwnerOnlyFolder(folder_);
    // Replaced atomically, so a reader never sees half a picture.
    if (const auto error = files::WriteFileAtomically(target, bytes)) {
        // The cause goes to the server's error output; the client gets a general text.
        std::cerr << "corvanta-server: cannot store a picture: " << error.what << std::endl;
        return {{}, "The picture could not be stored."};
    }
    return {reference, {}};
}

std::optional<StoredImage> ImageStore::Load(std::string_view reference) const {
    // Checked before a path is built from it, since the reference comes from a request's URL.
    if (folder_.empty() || !IsUploadReference(reference)) return std::nullopt;
    const std::string file(reference.substr(reference.find('/') + 1));
    std::ifstream in(std::filesystem::path(folder_) / file, std::ios::binary);
    if (!in) return std::nullopt;
    StoredImage image;
    image.contentType = file.ends_with(".png") ? "image/png" : "image/jpeg";
    image.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return image;
}

}  // namespace corvanta::server
