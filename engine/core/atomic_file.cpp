#include "engine/core/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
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
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool Fail(const std::filesystem::path& path, const char* step) {
    LogError("cannot save " + path.string() + ": " + step + ": " + std::strerror(errno));
    return false;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolderOf(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path temp = AtomicTempPath(path);
    {
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (fd.get() < 0) return Fail(temp, "open");
        if (!WriteAll(fd.get(), contents)) return Fail(temp, "write");
        if (::fsync(fd.get()) != 0) return Fail(temp, "fsync");
        if (!fd.Close()) return Fail(temp, "close");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, "rename");
    // The rename itself is durable only once the folder is flushed.
    SyncFolderOf(path);
    return true;
}

bool CreateFileOnce(const std::filesystem::path& path, std::string_view contents, bool& existed) {
    existed = false;
    // A temporary file of its own, so racing writers never share one.
    std::string temp = path.string() + ".new-XXXXXX";
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) return Fail(temp, "open");
    struct Remove {
        const std::string& file;
        ~Remove() { ::unlink(file.c_str()); }
    } removeTemp{temp};
    if (!WriteAll(fd.get(), contents)) return Fail(temp, "write");
    if (::fsync(fd.get()) != 0) return Fail(temp, "fsync");
    if (!fd.Close()) return Fail(temp, "close");
    // link, unlike rename, refuses to replace a file that is there.
    if (::link(temp.c_str(), path.c_str()) != 0) {
        if (errno == EEXIST) {
            existed = true;
            return false;
        }
        return Fail(path, "link");
    }
    SyncFolderOf(path);
    return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
    struct stat info{};
    const std::time_t written = ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
    std::tm utc{};
    ::gmtime_r(&written, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        const std::filesystem::path aside = n == 0 ? base : base + "-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) break;
        SyncFolderOf(path);
        return aside;
    }
    LogError("cannot move " + path.string() + " aside: " + std::strerror(errno));
    return {};
}

}  // namespace engine
