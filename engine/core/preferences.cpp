/*
 * Holds the preferences as one JSON object in memory and moves it to and from disk as a whole.
 * Setters touch only memory and mark it dirty; Save writes on the calling thread, SaveInBackground
 * through the writer. values_ must stay an object, since the keyed access relies on it.
 */
#include "engine/core/preferences.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "files/atomic_file.hpp"

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Preferences::~Preferences() {
    // A background write that failed is made good here too.
    if (!writer_.Wait() || dirty_) Save();
}

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;  // first run: defaults
    std::ifstream in(file_, std::ios::binary);
    // Starts as discarded, so a file that can't be opened or read ends in the same branch as one
    // that doesn't parse.
    nlohmann::json parsed = nlohmann::json::value_t::discarded;
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (!in.bad()) parsed = nlohmann::json::parse(text.str(), nullptr, false);
    }
    // Valid JSON of another kind, such as [1], is refused as well.
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Some platforms won't rename a file that is still open.
        in.close();
        // Kept, never overwritten: what it held may still be recovered by hand.
        files::WriteError error;
        keptAside_ = files::MoveAside(file_, &error);
        LogError("preferences " + file_.string() + " unreadable or corrupt; " +
                 (keptAside_.empty() ? "it could not be moved aside (" + error.what + ")"
                                     : "kept as " + keptAside_.string()) +
                 "; using defaults");
        return;
    }
    values_ = std::move(parsed);
}

bool Preferences::Save() {
    // Otherwise an older background write could land after this one and undo it. Its result
    // doesn't matter, as the current values are written next.
    writer_.Wait();
    std::error_code ec;
    // The error is ignored here; a missing directory makes the write below fail and be reported.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (const auto error = files::WriteFileAtomically(file_, values_.dump(2))) {
        LogError("cannot save the preferences: " + error.what);
        return false;
    }
    dirty_ = false;
    return true;
}

void Preferences::SaveInBackground() {
    if (!dirty_) return;
    // Passes finished text, so later setters can't disturb the write. dirty_ is cleared before the
    // outcome is known; the destructor's Wait picks up a failure.
    writer_.Write(values_.dump(2));
    dirty_ = false;
}

void Preferences::Changed() {
    dirty_ = true;
    ++changes_;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    // A whole number such as 2 in the file gives the fallback. SetFloat stores a double, which is
    // written as 2.0 and so reads back as a float.
    return it != values_.end() && it->is_number_float() ? it->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    Changed();
}

void Preferences::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = static_cast<double>(value);
    Changed();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Changed();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting an absent key is no change and causes no save.
    if (values_.erase(std::string(key)) > 0) Changed();
}

void Preferences::DeleteAll() {
    values_ = nlohmann::json::object();
    Changed();
}

}  // namespace engine
