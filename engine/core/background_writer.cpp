#include "engine/core/background_writer.hpp"

#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "files/atomic_file.hpp"

namespace engine {

BackgroundWriter::BackgroundWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWriter::Write(std::string contents) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(contents);
    }
    changed_.notify_all();
}

bool BackgroundWriter::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
    return lastOk_;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping with nothing left to write
        std::string contents = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        const files::WriteError error = files::WriteFileAtomically(file_, contents);
        if (error) LogError("cannot save " + file_.string() + ": " + error.what);
        const bool ok = !error;
        lock.lock();
        writing_ = false;
        lastOk_ = ok;
        changed_.notify_all();
    }
}

}  // namespace engine
