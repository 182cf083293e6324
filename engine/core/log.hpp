#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// Messages below the threshold are dropped; everything goes to stderr, and to a file once one is
// set.
void SetLogLevel(LogLevel threshold);
LogLevel GetLogLevel();
bool SetLogFile(const std::filesystem::path& path);  // appends
void CloseLogFile();

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view message) {
    Log(LogLevel::Debug, message);
}
inline void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}
inline void LogWarn(std::string_view message) {
    Log(LogLevel::Warn, message);
}
inline void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

}  // namespace engine
