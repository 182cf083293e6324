#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wire::test {

// A Node.js script from the interop folder, run as a child process that speaks JSON lines:
// what it prints is collected, what the test sends goes to its standard input.
class NodePeer {
  public:
    NodePeer(const std::string& script, const std::vector<std::string>& args);
    // Any program that speaks the same way (the project's own command-line tools).
    static std::unique_ptr<NodePeer> Program(const std::string& path,
                                             const std::vector<std::string>& args);
    ~NodePeer();  // closes its input, then ends it
    NodePeer(const NodePeer&) = delete;
    NodePeer& operator=(const NodePeer&) = delete;

    // The first printed line, not returned before, for which `match` holds; nothing when the
    // limit passes or the process ends first.
    std::optional<nlohmann::json> WaitFor(
        const std::function<bool(const nlohmann::json&)>& match,
        std::chrono::milliseconds limit = std::chrono::seconds(10));
    std::optional<nlohmann::json> WaitForType(
        const std::string& type, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Whether the process closed its output (ended) within the limit.
    bool WaitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Whether any line printed so far matches, without waiting.
    bool Printed(const std::function<bool(const nlohmann::json&)>& match);
    void Send(const nlohmann::json& command);
    // Ends the process at once (a server that dies).
    void Kill();

    static std::string InteropDir();

  private:
    NodePeer() = default;
    void Spawn(const std::string& program, std::vector<std::string> argv);
    void ReadLines();

    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<nlohmann::json> lines_;
    std::vector<bool> taken_;
    bool ended_ = false;
};

}  // namespace wire::test
