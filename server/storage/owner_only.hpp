#pragma once

#include <filesystem>

namespace corvanta::server {

// The server's data (accounts, hand histories, uploads) is for its own user alone: folders
// 0700, files 0600.
void CreateOwnerOnlyFolder(const std::filesystem::path& folder);
// Creates the file empty when it does not exist yet, so it is never readable by others.
void CreateOwnerOnlyFile(const std::filesystem::path& file);

}  // namespace corvanta::server
