/*
 * Starts a program with posix_spawn, ends it by signal and collects its exit status. The process
 * id marks a child that has not been reaped yet, and a pidfd beside it lets a wait have a time
 * limit. Stop, Kill and a successful WaitForExit all finish in Reap, which clears both, so later
 * calls do nothing.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvanta::testing {

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    // The port stays zero, which asks the kernel to choose a free one; getsockname then reads back
    // its choice. 0 is returned when any step fails.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    return bound ? ntohs(address.sin_port) : 0;
}

ChildProcess::ChildProcess(const std::vector<std::string>& args,
                           const std::filesystem::path& output) {
    std::vector<char*> argv;
    // The pointers lead into `args`, which outlives the spawn call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is redirected; the child's error output goes where the parent's does.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // argv always ends in a null, so an empty `args` shows as a null argv[0]. posix_spawn does not
    // search PATH, so args[0] must be a path.
    if (!argv.empty() && argv[0] != nullptr &&
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        pid_ = pid;
        // Through syscall: the C library's declaration of pidfd_open is not C++-ready here.
        pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    Stop();
}

void ChildProcess::Stop() {
    EndWith(SIGTERM);
}

void ChildProcess::Kill() {
    EndWith(SIGKILL);
}

void ChildProcess::EndWith(int signal) {
    // Needed because kill with a pid of -1 would signal every process this user may signal.
    if (!running()) return;
    ::kill(pid_, signal);
    Reap();
}

int ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    if (!running()) return -1;
    if (pidfd_ >= 0) {
        pollfd ended{pidfd_, POLLIN, 0};
        // poll gives 1 once the child has ended. A timeout gives 0, and the child is left running.
        if (::poll(&ended, 1, static_cast<int>(limit.count())) != 1) return -1;
    }
    return Reap();
}

int ChildProcess::Reap() {
    int status = 0;
    const pid_t reaped = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (pidfd_ >= 0) ::close(pidfd_);
    pidfd_ = -1;
    if (reaped < 0) return -1;
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace corvanta::testing
