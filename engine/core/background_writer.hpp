#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Writes one file atomically on a thread of its own, so the disk never holds up a frame. Only
// the newest contents matter: a write still waiting is replaced by the next. Everything still
// waiting is written before the writer goes.
class BackgroundWriter {
  public:
    explicit BackgroundWriter(std::filesystem::path file);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(std::string contents);
    // Blocks until nothing waits or is being written; false when the last write failed.
    bool Wait();

  private:
    void Run();

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> waiting_;
    bool writing_ = false;
    bool lastOk_ = true;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace engine
