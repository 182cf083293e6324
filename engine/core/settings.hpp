#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A command-line option of a binary, besides the keys its settings already hold.
struct Option {
    std::string name;   // given as --name
    std::string value;  // what follows it, as the usage shows it ("SECONDS"); empty: a switch
    std::string help;   // one line
};

// Start-up settings: the caller's defaults, overlaid by a JSON settings file, overlaid by
// the command line. Command-line forms: `--key value`, `--key=value`, `--switch`,
// `--settings FILE` (read before the other overrides apply, wherever it stands). A key is
// known when it is one of the options or already a key of the settings (defaults or file).
// Well-known keys: "settings", "data-dir", "cipher-file", "headless", "log-level"
// (debug|info|warn|error), "log-file". Values are never logged: some are secrets.
class Settings {
  public:
    Settings() = default;
    explicit Settings(nlohmann::json defaults);

    // False with `error` set when the file cannot be read or is not a JSON object.
    bool MergeFile(const std::filesystem::path& file, std::string& error);
    // False with `error` naming the fault on an unknown option, an option without its value, a
    // stray argument or a bad settings file.
    bool MergeCommandLine(int argc, const char* const argv[], std::span<const Option> options,
                          std::string& error);
    // Every option and settings key, one line each.
    std::string Usage(std::string_view program, std::span<const Option> options) const;

    bool Has(std::string_view key) const;
    // Command-line values arrive as text; typed getters convert "42", "0.5", "true".
    // A value that does not convert gives the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    long long GetInt(std::string_view key, long long fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    const nlohmann::json& values() const { return values_; }
    void Set(std::string_view key, nlohmann::json value);

  private:
    const nlohmann::json* Find(std::string_view key) const;

    nlohmann::json values_ = nlohmann::json::object();
};

// Applies "log-level" and "log-file"; false with `error` set when the file cannot be opened
// or the level is unknown.
bool ApplyLogSettings(const Settings& settings, std::string& error);

}  // namespace engine
