/*
 * Runs a desktop file chooser as a child process and collects the path it prints through a pipe.
 * Open starts the first program that works, Poll drains the pipe without waiting, and end of file
 * leads to Finish, which reaps the child and sets the answer. closed_ marks that the pipe and the
 * child are finished with, so neither is touched again.
 */
#include "engine/device/file_dialog.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "engine/core/log.hpp"

extern char** environ;

namespace engine {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts) all += (all.empty() ? "" : " ") + part;
    return all;
}

// The two programs order the filter differently. For "Pictures" with *.png and *.jpg, kdialog gets
// "*.png *.jpg|Pictures" and the other form is "Pictures | *.png *.jpg".
std::vector<std::string> Arguments(const std::string& program, const FileDialogRequest& r) {
    const std::string name = std::filesystem::path(program).filename().string();
    if (name == "kdialog") {
        return {program, "--title",
                r.title, "--getopenfilename",
                ".",     Joined(r.patterns) + "|" + r.filterName};
    }
    return {program, "--file-selection", "--title=" + r.title,
            "--file-filter=" + r.filterName + " | " + Joined(r.patterns)};
}

// The child's output end goes to its stdout; the other end stays ours alone.
pid_t Spawn(const std::vector<std::string>& argv, int outputEnd) {
    std::vector<char*> args;
    // The pointers refer to argv's strings, which must outlive the spawn call; the list has to end
    // with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on stdout does not inherit close-on-exec, so it stays open in the chooser
    // while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, outputEnd, STDOUT_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

}  // namespace

std::vector<std::string> FileDialog::DesktopChoosers() {
    return {"zenity", "kdialog"};
}

std::unique_ptr<FileDialog> FileDialog::Open(const FileDialogRequest& request,
                                             const std::vector<std::string>& programs) {
    for (const std::string& program : programs) {
        std::array<int, 2> ends{};
        // Close-on-exec keeps both ends out of other programs started meanwhile; one holding the
        // write end would delay end of file.
        if (pipe2(ends.data(), O_CLOEXEC) != 0) return nullptr;
        const pid_t child = Spawn(Arguments(program, request), ends[1]);
        // Our copy of the write end must go, or read would never report end of file after the
        // chooser exits.
        close(ends[1]);
        if (child < 0) {
            close(ends[0]);
            continue;
        }
        fcntl(ends[0], F_SETFL, O_NONBLOCK);
        return std::unique_ptr<FileDialog>(new FileDialog(child, ends[0]));
    }
    LogInfo("No desktop file chooser could be started");
    return nullptr;
}

FileDialog::~FileDialog() {
    if (closed_) return;
    // The chooser is asked to quit first, because Finish waits for it to exit.
    kill(child_, SIGTERM);
    Finish();
}

std::optional<std::string> FileDialog::Poll() {
    if (!closed_) Read(false);
    // Taking the answer leaves nothing behind, so later calls return nothing.
    return std::exchange(answer_, std::nullopt);
}

void FileDialog::WaitUntilClosed() {
    if (closed_) return;
    // Clearing the flags removes O_NONBLOCK, so read now sleeps until there is data or end of
    // file.
    fcntl(output_, F_SETFL, 0);
    Read(true);
}

void FileDialog::Read(bool block) {
    std::array<char, 512> buffer{};
    for (;;) {
        const ssize_t got = read(output_, buffer.data(), buffer.size());
        if (got > 0) {
            chosen_.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && !block && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Nothing to read yet and the chooser still has the pipe open; what has arrived stays
            // in chosen_ for the next call.
            return;
        } else {
            // Reached at end of file, and also on other read errors, which end the dialog too.
            Finish();
            return;
        }
    }
}

// The chooser prints the path and a line end and exits 0; anything else is a cancel.
void FileDialog::Finish() {
    closed_ = true;
    // Closed before the wait, so a chooser still writing cannot block on a full pipe while we wait
    // for it.
    close(output_);
    int status = 0;
    // Collects the exit status, which also keeps the child from remaining as a zombie; a wait cut
    // short by a signal is repeated.
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    while (!chosen_.empty() && (chosen_.back() == '\n' || chosen_.back() == '\r'))
        chosen_.pop_back();
    // WEXITSTATUS has meaning only after a normal exit, hence the order of the tests. A chooser
    // ended by a signal counts as a cancel, even if it had printed a path.
    answer_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? chosen_ : std::string();
}

}  // namespace engine
