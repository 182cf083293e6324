/*
 * Creates folders and files that only the server's user can open.
 */
#include "server/storage/owner_only.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace corvanta::server {

void CreateOwnerOnlyFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // The result is true only for a new folder, so an existing one keeps its mode.
    if (fs::create_directories(folder))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

void CreateOwnerOnlyFile(const std::filesystem::path& file) {
    // An existing file is opened and left untouched.
    const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "create " + file.string());
    ::close(fd);
}

}  // namespace corvanta::server
