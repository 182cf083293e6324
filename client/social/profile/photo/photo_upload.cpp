/*
 * Builds the upload request for a profile photo and reads the server's answer, without sending
 * anything itself. ProfileUI names the file with NewGuid, sends the request and passes the body of
 * a successful answer to UploadedPicture.
 */
#include "client/social/profile/photo/photo_upload.hpp"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace corvanta {
namespace {

std::string Unwrapped(std::string_view answer) {
    std::string text(answer);
    for (const std::string_view tag : {"<pre>", "</pre>"}) {
        // Each search starts from the beginning, so a tag formed by a removal goes too:
        // "<p<pre>re>" ends up empty.
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag))
            text.erase(at, tag.size());
    }
    return text;
}

}  // namespace

std::string NewGuid(std::mt19937_64& random) {
    std::array<std::uint8_t, 16> bytes{};
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    // Only the high bits change: 0xab here becomes 0x4b, and 0xff in byte 8 becomes 0xbf.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Gives groups of 8-4-4-4-12 digits, 36 characters with the hyphens.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0f];
    }
    return out;
}

wire::HttpRequest PhotoUploadRequest(const std::string& serverBase, const std::string& uid,
                                     std::string png, const std::string& guid) {
    // No separator is added, so serverBase must end with its own slash.
    return wire::HttpRequest::Multipart(
        serverBase + "uploadImage", {{"method", "post"}, {"uid", uid}},
        wire::FormFile{"sampleFile", guid + ".png", "image/png", std::move(png)});
}

std::optional<std::string> UploadedPicture(std::string_view answer) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const nlohmann::json parsed = nlohmann::json::parse(Unwrapped(answer), nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    const auto image = parsed.find("image");
    if (image == parsed.end() || !image->is_string() || image->get<std::string>().empty())
        return std::nullopt;
    return image->get<std::string>();
}

}  // namespace corvanta
