/*
 * Runs a child process with its standard input and output joined to pipes and exchanges JSON lines
 * with it. Spawn starts the child and then a reader thread, which parses the output into lines_
 * and sets ended_ when the output closes. The waiting methods sleep on changed_ and look at that
 * shared state under mutex_. A returned line stays in lines_ and is only marked in taken_, so
 * Printed can still find it.
 */
#include "wire/tests/support/node_peer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace wire::test {

std::string NodePeer::InteropDir() {
    return WIRE_INTEROP_DIR;
}

NodePeer::NodePeer(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"node", InteropDir() + "/" + script};
    argv.insert(argv.end(), args.begin(), args.end());
    Spawn("node", std::move(argv));
}

std::unique_ptr<NodePeer> NodePeer::Program(const std::string& path,
                                            const std::vector<std::string>& args) {
    // The default constructor is private, so std::make_unique could not call it; new inside a
    // member can.
    std::unique_ptr<NodePeer> peer(new NodePeer());
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    peer->Spawn(path, std::move(argv));
    return peer;
}

void NodePeer::Spawn(const std::string& program, std::vector<std::string> argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a peer that died must fail the test, not kill it
    int toChild[2];
    int fromChild[2];
    // Without O_CLOEXEC the child would also inherit the parent's end of its own input pipe and
    // never see that input close. The copies made below at 0 and 1 do not carry the flag, so they
    // stay open in the child.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<char*> raw;
    for (auto& arg : argv) raw.push_back(arg.data());
    // The argument array must end in a null pointer. Its entries point into argv's strings, so
    // argv must not change before the spawn call.
    raw.push_back(nullptr);
    const int failed = posix_spawnp(&pid_, program.c_str(), &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While the parent held this write end, read() on the other end would not report the end of
    // output, and the reader thread would not finish.
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    if (failed != 0) {
        close(input_);
        close(output_);
        throw std::runtime_error("cannot start " + program);
    }
    reader_ = std::thread([this] { ReadLines(); });
}

// The order matters: the kill keeps waitpid from blocking on a child that ignores its closed
// input, and waitpid reaps the child. The reader still uses output_ until it is joined, so that
// descriptor is closed last.
NodePeer::~NodePeer() {
    if (pid_ <= 0) return;  // never started
    close(input_);
    Kill();
    int status = 0;
    waitpid(pid_, &status, 0);
    reader_.join();
    close(output_);
}

void NodePeer::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
}

// A read may end in the middle of a line, so pending keeps the unfinished tail. If the reads bring
// {"a":1}, a newline and {"b", then :2} and a newline, the first line is stored at once and the
// second after the next read. Lines that are not valid JSON are dropped, as is a last line without
// a newline.
void NodePeer::ReadLines() {
    std::string pending;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) break;
        pending.append(chunk, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            auto line = nlohmann::json::parse(pending.substr(0, end), nullptr, false);
            pending.erase(0, end + 1);
            if (line.is_discarded()) continue;
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
            // Pushed under the same lock as the line, so that both vectors have the same length
            // whenever another thread looks.
            taken_.push_back(false);
            changed_.notify_all();
        }
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

std::optional<nlohmann::json> NodePeer::WaitFor(
    const std::function<bool(const nlohmann::json&)>& match, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    std::optional<nlohmann::json> found;
    // Lives outside the predicate so that each wake-up resumes at the first line not yet looked
    // at. The match function runs with mutex_ held and must not call back into this object's
    // locking methods.
    std::size_t scanned = 0;
    changed_.wait_for(lock, limit, [&] {
        for (; scanned < lines_.size(); ++scanned) {
            if (!taken_[scanned] && match(lines_[scanned])) {
                taken_[scanned] = true;
                found = lines_[scanned];
                return true;
            }
        }
        // Checked after the scan, so a match printed just before the process ended is still found.
        return ended_;
    });
    return found;
}

std::optional<nlohmann::json> NodePeer::WaitForType(const std::string& type,
                                                    std::chrono::milliseconds limit) {
    return WaitFor([&](const nlohmann::json& line) { return line.value("type", "") == type; },
                   limit);
}

bool NodePeer::WaitForEnd(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return ended_; });
}

bool NodePeer::Printed(const std::function<bool(const nlohmann::json&)>& match) {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (match(line)) return true;
    }
    return false;
}

void NodePeer::Send(const nlohmann::json& command) {
    const std::string line = command.dump() + "\n";
    // With SIGPIPE ignored, writing to a child that is gone returns -1, which differs from the
    // line's size and so leads to the exception.
    const ssize_t written = write(input_, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("cannot write to node");
}

}  // namespace wire::test
