#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::server {

// One part of a multipart/form-data body.
struct FormPart {
    std::string name;
    std::optional<std::string> fileName;  // present for file fields, exactly as sent
    std::string contentType;
    std::string data;
};

// The parts of `body`, or nothing when the content type is not multipart/form-data with a
// boundary or the body is not well formed.
std::optional<std::vector<FormPart>> ParseMultipart(std::string_view contentType,
                                                    std::string_view body);

}  // namespace corvanta::server
