#pragma once

#include <string>
#include <string_view>

namespace corvanta::server {

// Uploaded pictures are referred to as "uploads/<32 hex digits>.png" (or ".jpg"), a path below
// the server's base address; the name is always the server's own.
std::string UploadReference(std::string_view hexName, std::string_view extension);
bool IsUploadReference(std::string_view reference);

}  // namespace corvanta::server
