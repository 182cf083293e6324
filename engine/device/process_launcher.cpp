/*
 * Starts child processes, keeps their ids in running_ until waitpid has dealt with them, and
 * counts those that exited with status 0. Launching first sweeps up finished children without
 * blocking; waiting blocks on whatever is left. Both add to cleanExits_, which the wait hands over
 * and resets.
 */
#include "engine/device/process_launcher.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine {

ProcessLauncher::~ProcessLauncher() {
    ReapFinished();
}

bool ProcessLauncher::Launch(const std::vector<std::string>& argv) {
    ReapFinished();
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        // The pointers borrow from argv, which outlives the spawn call; the cast only meets the
        // signature of posix_spawnp, which does not modify the strings.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        LogWarn("cannot start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    running_.push_back(child);
    return true;
}

namespace {

bool ExitedCleanly(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int ProcessLauncher::WaitForAll() {
    for (pid_t child : running_) {
        int status = 0;
        pid_t waited = 0;
        // A signal can interrupt the wait before the child has ended, so EINTR means wait again.
        do {
            waited = waitpid(child, &status, 0);
        } while (waited < 0 && errno == EINTR);
        if (waited == child && ExitedCleanly(status)) {
            ++cleanExits_;
        }
    }
    running_.clear();
    return std::exchange(cleanExits_, 0);
}

void ProcessLauncher::ReapFinished() {
    std::erase_if(running_, [this](pid_t child) {
        int status = 0;
        const pid_t waited = waitpid(child, &status, WNOHANG);
        if (waited == child && ExitedCleanly(status)) {
            ++cleanExits_;
        }
        // Zero means still running, so the id stays; a reaped child or a failed wait drops it.
        return waited != 0;
    });
}

}  // namespace engine
