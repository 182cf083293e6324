#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/background_writer.hpp"

namespace engine {

// Persisted key-value preferences in one JSON file. A missing file gives the defaults; an
// unreadable or corrupt one is moved aside (MoveAside) and logged, and the defaults are used.
// A getter asked for a key of another type returns its default. Every write is atomic;
// SaveInBackground leaves the disk to a thread of its own; unsaved changes are saved on
// destruction too.
class Preferences {
  public:
    static constexpr std::string_view kFileName = "prefs.json";

    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now, after any background write; false when it failed.
    bool Save();
    // Hands the values to the background writer and returns at once.
    void SaveInBackground();
    bool dirty() const { return dirty_; }
    // Counts every change, so a watcher can tell when the last one came.
    std::uint64_t changes() const { return changes_; }
    const std::filesystem::path& file() const { return file_; }
    // Where an unusable file found at start was moved; empty when there was none.
    const std::filesystem::path& keptAside() const { return keptAside_; }

  private:
    void Load();
    void Changed();

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    std::uint64_t changes_ = 0;
    std::filesystem::path keptAside_;
    BackgroundWriter writer_{file_};
};

}  // namespace engine
