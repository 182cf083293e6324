/*
 * Stores pictures in two maps: byPath_ holds the sprites, folders_ only their paths in the order
 * first added. Folder looks each path up again, so a replaced picture shows up in its old place.
 */
#include "engine/gfx/pictures/pictures.hpp"

namespace engine::gfx {

namespace {

// A path without a slash belongs to the folder "". "A/B/c" belongs to "A/B", not to "A".
std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace

void Pictures::Add(SpriteRef sprite) {
    if (!sprite) return;
    // Copied, because the sprite is moved away before the path is last used.
    const std::string path = sprite->path;
    auto [it, inserted] = byPath_.insert_or_assign(path, std::move(sprite));
    if (inserted) folders_[FolderOf(path)].push_back(path);
}

SpriteRef Pictures::Find(std::string_view path) const {
    const auto it = byPath_.find(std::string(path));
    return it == byPath_.end() ? nullptr : it->second;
}

std::vector<SpriteRef> Pictures::Folder(std::string_view folder) const {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    std::vector<SpriteRef> out;
    const auto it = folders_.find(std::string(folder));
    if (it == folders_.end()) return out;
    out.reserve(it->second.size());
    // at() finds every listed path, since Add puts it into byPath_ first and nothing removes it.
    for (const std::string& path : it->second) out.push_back(byPath_.at(path));
    return out;
}

}  // namespace engine::gfx
