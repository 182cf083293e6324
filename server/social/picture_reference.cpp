/*
 * Builds references to uploaded pictures and tests whether a text has exactly the form the server
 * gives them.
 */
#include "server/social/picture_reference.hpp"

#include <algorithm>

namespace corvanta::server {

namespace {
constexpr std::string_view kFolder = "uploads/";
constexpr std::size_t kNameLength = 32;
}  // namespace

// Does not check its arguments: IsUploadReference recognises the result only for 32 lower-case hex
// digits with "png" or "jpg".
std::string UploadReference(std::string_view hexName, std::string_view extension) {
    return std::string(kFolder) + std::string(hexName) + "." + std::string(extension);
}

bool IsUploadReference(std::string_view reference) {
    if (!reference.starts_with(kFolder)) return false;
    const std::string_view file = reference.substr(kFolder.size());
    // The 4 is the length of ".png" or ".jpg", so the file part must have exactly 36 characters.
    if (file.size() != kNameLength + 4) return false;
    const std::string_view name = file.substr(0, kNameLength);
    const std::string_view extension = file.substr(kNameLength);
    const bool hex = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    return hex && (extension == ".png" || extension == ".jpg");
}

}  // namespace corvanta::server
