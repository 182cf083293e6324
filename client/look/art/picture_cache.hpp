#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/paint/text.hpp"
#include "engine/art/picture.hpp"
#include "files/atomic_file.hpp"

namespace corvanta::art {

// Drawing every picture takes most of a start-up, so the pictures are kept on disk between
// runs, under a key naming the generator's version and the fonts drawn with.

// The digest of the generator's source, made at build time.
std::string_view ArtVersion();

// The key pictures drawn by this build with these fonts are stored under: the generator's
// version and each font file's path, size and last change.
std::string PictureCacheKey(const engine::art::FontPaths& fonts);

// The pictures stored in `file` under `key`, in their order; nullopt when there is no file,
// it was stored under another key, or it is damaged in any way.
std::optional<std::vector<engine::art::Picture>> ReadPictureCache(const std::filesystem::path& file,
                                                                  std::string_view key);

// Stores the pictures under `key`, replacing the file whole (a crash leaves the old one).
[[nodiscard]] files::WriteError WritePictureCache(
    const std::filesystem::path& file, std::string_view key,
    const std::vector<engine::art::Picture>& pictures);

// Every picture of the game: read from "pictures.bin" in `folder` when it holds this key,
// otherwise drawn and stored there for the next run (a folder that cannot be written only
// costs the next run the drawing, and is logged). Throws what GenerateArt throws.
std::vector<engine::art::Picture> CachedArt(const std::filesystem::path& folder,
                                            const engine::art::FontPaths& fonts);

}  // namespace corvanta::art
