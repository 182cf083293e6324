#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file
// or the new one, never a torn mix: write a temporary file beside it, fsync, rename, fsync
// the folder. The file is readable by its owner only. False (and logged) on failure, with
// the previous file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The temporary file WriteFileAtomically uses for `path`.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

}  // namespace engine
