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

// Writes `path` whole and durably only when it does not exist yet: of two processes racing to
// make it, one wins and the other's contents are dropped. False (the file untouched) when it
// exists already or cannot be made; `existed` tells which.
bool CreateFileOnce(const std::filesystem::path& path, std::string_view contents, bool& existed);

// Renames a file that cannot be used beside itself as "NAME.corrupt-YYYYMMDD-HHMMSS" (UTC,
// its last write), so nothing it held is lost; the new name, or empty when it could not be
// moved.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace engine
