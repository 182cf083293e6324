#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// What went wrong, empty when nothing did.
struct WriteError {
    std::string what;
    explicit operator bool() const { return !what.empty(); }
};

// Replaces `path` with `contents` so that a crash at any moment leaves either the old file
// or the new one, never a torn mix: write a temporary file beside it, fsync it, rename it over
// `path`, fsync the folder. The file is readable by its owner only. On failure the previous
// file is untouched and no temporary file is left. The folder must exist.
[[nodiscard]] WriteError WriteFileAtomically(const std::filesystem::path& path,
                                             std::string_view contents);

// The temporary file WriteFileAtomically uses for `path`.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

// Writes `path` whole and durably only when it does not exist yet: of two processes racing to
// make it, one wins and the other's contents are dropped. When it exists already, `existed`
// is set and nothing is written (no error either).
[[nodiscard]] WriteError CreateFileOnce(const std::filesystem::path& path,
                                        std::string_view contents, bool& existed);

// Renames a file that cannot be used beside itself as "NAME.corrupt-YYYYMMDD-HHMMSS" (UTC,
// its last write), so nothing it held is lost; the new name, or empty (and `error` set when
// given) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, WriteError* error = nullptr);

}  // namespace files
