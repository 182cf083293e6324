#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "wire/http_client.hpp"

namespace corvanta {

// A new random identifier in the standard 36-character hyphenated form (version 4).
std::string NewGuid(std::mt19937_64& random);

// The multipart form that uploads a profile photo to the game server: "method" = "post", "uid",
// and the PNG bytes as "sampleFile" named `<guid>.png`.
wire::HttpRequest PhotoUploadRequest(const std::string& serverBase, const std::string& uid,
                                     std::string png, const std::string& guid);

// The new picture reference from the server's answer (JSON, possibly wrapped in <pre>..</pre>);
// nothing when the answer is not a JSON object with a non-empty "image" text.
std::optional<std::string> UploadedPicture(std::string_view answer);

}  // namespace corvanta
