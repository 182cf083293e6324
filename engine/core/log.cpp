/*
 * Filters messages by level and writes those that pass to stderr and, while one is open, to a
 * file. One sink for the whole process holds the state. The threshold is atomic and checked before
 * the mutex is taken, so a dropped message never waits for another thread's write.
 */
#include "engine/core/log.hpp"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// Logging is reachable from the I/O threads too, so its sink is guarded.
struct LogSink {
    std::mutex mutex;
    std::ofstream file;
    std::atomic<LogLevel> threshold{LogLevel::Info};
};

// Built on first use, so even code running before main can log.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void SetLogLevel(LogLevel threshold) {
    Sink().threshold = threshold;
}
LogLevel GetLogLevel() {
    return Sink().threshold;
}

bool SetLogFile(const std::filesystem::path& path) {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    // Opening a stream that is already open fails, hence the close first.
    sink.file.close();
    sink.file.open(path, std::ios::app);
    return sink.file.is_open();
}

void CloseLogFile() {
    LogSink& sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.file.close();
}

void Log(LogLevel level, std::string_view message) {
    LogSink& sink = Sink();
    if (level < sink.threshold.load()) return;
    std::lock_guard lock(sink.mutex);
    std::cerr << '[' << LevelName(level) << "] " << message << '\n';
    if (sink.file.is_open()) {
        sink.file << '[' << LevelName(level) << "] " << message << '\n';
        // Flushed line by line, so a crash does not take the last messages with it.
        sink.file.flush();
    }
}

}  // namespace engine
