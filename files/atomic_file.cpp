/*
 * Writes files so that a reader finds either nothing new or the whole contents, by filling a
 * temporary file in the same folder and then giving it the final name. The order matters: data is
 * written, flushed and closed before the name changes, and the folder is flushed after.
 * WriteFileAtomically replaces by rename, CreateFileOnce refuses to replace by using link, and
 * MoveAside renames an existing file out of the way. Failures travel as WriteError text built from
 * errno.
 */
#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace files {
namespace {

// Closes the descriptor on every path out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        // Cleared before closing so that the destructor cannot close the number again, when it
        // might already belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Reads errno, so it must be called directly after the failing call, before another one can
// overwrite it.
WriteError Failed(const char* step, const std::filesystem::path& path) {
    return {std::string(step) + " " + path.string() + ": " + std::strerror(errno)};
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the data: if 4 of 10 bytes go out, the loop carries on with
        // the other 6. An interrupted call is repeated unchanged.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

WriteError WriteDurably(const std::filesystem::path& temp, std::string_view contents) {
    // O_TRUNC lets a temporary file left by an interrupted run be reused under the same name.
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) return Failed("open", temp);
    if (!WriteAll(fd.get(), contents)) return Failed("write", temp);
    if (::fsync(fd.get()) != 0) return Failed("fsync", temp);
    // Closed by hand because an error can still surface at close, and the destructor would drop
    // it.
    if (!fd.Close()) return Failed("close", temp);
    return {};
}

// The rename itself is durable only once the folder is flushed.
WriteError SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return Failed("open folder", folder);
    // EINVAL: a file system with nothing to flush for folders.
    if (::fsync(dir.get()) != 0 && errno != EINVAL) return Failed("fsync folder", folder);
    return {};
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // "data/a.txt" gives "data"; a bare "a.txt" has no parent, so the current folder is used.
    return path.has_parent_path() ? path.parent_path() : ".";
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

WriteError WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path temp = AtomicTempPath(path);
    WriteError error = WriteDurably(temp, contents);
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = Failed("rename to", path);
    // The message was built before the unlink, which may itself change errno.
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    return SyncFolder(FolderOf(path));
}

WriteError CreateFileOnce(const std::filesystem::path& path, std::string_view contents,
                          bool& existed) {
    existed = false;
    // A temporary file of its own, so racing writers never share one.
    std::string temp = path.string() + ".new-XXXXXX";
    // mkstemp replaces the X's inside `temp` itself, so from here on the string holds the real
    // name.
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return Failed("open", temp);
    struct Remove {
        const std::string& file;
        // Runs on each return below. After a successful link the file has two names, and removing
        // this one leaves `path` in place.
        ~Remove() { ::unlink(file.c_str()); }
    } removeTemp{temp};
    if (!WriteAll(fd.get(), contents)) return Failed("write", temp);
    if (::fsync(fd.get()) != 0) return Failed("fsync", temp);
    if (!fd.Close()) return Failed("close", temp);
    // link, unlike rename, refuses to replace a file that is there.
    if (::link(temp.c_str(), path.c_str()) != 0) {
        if (errno != EEXIST) return Failed("link to", path);
        existed = true;
        return {};
    }
    return SyncFolder(FolderOf(path));
}

std::filesystem::path MoveAside(const std::filesystem::path& path, WriteError* error) {
    struct stat info {};
    // If stat fails the time is 0, which stamps as 19700101-000000.
    const std::time_t written = ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
    std::tm utc{};
    ::gmtime_r(&written, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        const std::filesystem::path aside = n == 0 ? base : base + "-" + std::to_string(n);
        // rename would silently replace a file already set aside, so taken names are skipped:
        // first the plain stamp, then "-1" up to "-99".
        if (std::filesystem::exists(aside, ec)) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) break;
        // The move has already happened, so a failed flush is reported in `error` while the new
        // name is still returned.
        if (const WriteError synced = SyncFolder(FolderOf(path)); synced && error) *error = synced;
        return aside;
    }
    if (error) *error = Failed("move aside", path);
    return {};
}

}  // namespace files
