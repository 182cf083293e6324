/*
 * Keeps all settings in one JSON object that later sources overwrite key by key, so precedence is
 * simply the order of the merge calls. Command-line values are stored as text, or true for a bare
 * switch, and the getters convert them when read. That is why a getter accepts both a JSON value
 * and its written form.
 */
#include "engine/core/settings.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {
namespace {

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    // The whole text must be used up: "42" parses, while "42px", an empty text or a number out of
    // range fails.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A JSON number as it is, or a number written as text (as the command line gives it).
template <class Number>
Number NumberOf(const nlohmann::json* v, Number fallback) {
    if (!v) return fallback;
    // An integer getter does not truncate: 2.5 gives the fallback, whereas a double getter accepts
    // 3 as well as 2.5.
    if (std::is_integral_v<Number> ? v->is_number_integer() : v->is_number())
        return v->get<Number>();
    Number parsed{};
    if (v->is_string() && ParseNumber(v->get_ref<const std::string&>(), parsed)) return parsed;
    return fallback;
}

// A lone "--" is no option, and neither is "-5", so a negative number can follow its key as a
// value. A value that itself begins with "--" needs the --key=value form.
bool IsOption(std::string_view arg) {
    return arg.size() > 2 && arg.starts_with("--");
}

}  // namespace

Settings::Settings(nlohmann::json defaults) {
    // Anything but an object is dropped and values_ stays an empty object, which the merges and
    // lookups rely on.
    if (defaults.is_object()) values_ = std::move(defaults);
}

bool Settings::MergeFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read settings file " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off; malformed text then yields a discarded value, tested
    // below.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = "settings file " + file.string() + " is not a JSON object";
        return false;
    }
    // Only top-level keys are merged: a nested object in the file replaces the earlier one whole.
    values_.update(parsed);
    return true;
}

bool Settings::MergeCommandLine(int argc, const char* const argv[], std::span<const Option> options,
                                std::string& error) {
    // The settings file comes first: its keys may be given on the command line too.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--settings") {
            if (i + 1 >= argc || IsOption(argv[i + 1])) {
                error = "--settings needs a value (FILE)";
                return false;
            }
            if (!MergeFile(argv[i + 1], error)) return false;
        } else if (arg.starts_with("--settings=") && !MergeFile(arg.substr(11), error)) {
            // 11 is the length of "--settings=". When several files are given they merge in order,
            // the last one winning.
            return false;
        }
    }
    const auto optionNamed = [&](std::string_view key) -> const Option* {
        for (const Option& o : options)
            if (o.name == key) return &o;
        return nullptr;
    };
    // Overrides are gathered apart and applied only after every argument has passed, so a fault
    // halfway applies none of them. Files merged in the first pass stay merged.
    nlohmann::json overrides = nlohmann::json::object();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!IsOption(arg)) {
            error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        // The first '=' splits: for "--key=a=b" eq is 5, the key is the 3 characters from 2, and
        // the value is "a=b". This pass meets --settings again, so "settings" must be an option or
        // a known key.
        const std::size_t eq = arg.find('=');
        const std::string key(arg.substr(2, eq == std::string_view::npos ? arg.npos : eq - 2));
        const Option* option = optionNamed(key);
        if (!option && !values_.contains(key)) {
            error = "unknown option --" + key;
            return false;
        }
        // The '=' form comes first so that a switch can be turned off with --name=false. Without
        // '=', a switch leaves the next argument alone, and a key known only from the settings
        // must have a value.
        if (eq != std::string_view::npos) {
            overrides[key] = std::string(arg.substr(eq + 1));
        } else if (option && option->value.empty()) {
            overrides[key] = true;
        } else if (i + 1 < argc && !IsOption(argv[i + 1])) {
            overrides[key] = argv[++i];
        } else {
            error = "--" + key + " needs a value (" + (option ? option->value : "VALUE") + ")";
            return false;
        }
    }
    values_.update(overrides);
    return true;
}

std::string Settings::Usage(std::string_view program, std::span<const Option> options) const {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Option& o : options)
        lines.emplace_back("--" + o.name + (o.value.empty() ? "" : " " + o.value), o.help);
    for (const auto& [key, value] : values_.items()) {
        bool described = false;
        for (const Option& o : options) described = described || o.name == key;
        if (!described) lines.emplace_back("--" + key + " VALUE", "a key of the settings file");
    }
    // Help texts start two columns past the longest flag: with a width of 10, a flag of 6
    // characters gets 6 spaces.
    std::size_t width = 0;
    for (const auto& line : lines) width = std::max(width, line.first.size());
    std::string text = "usage: " + std::string(program) + " [OPTION]...\n";
    for (const auto& [flag, help] : lines)
        text += "  " + flag + std::string(width - flag.size() + 2, ' ') + help + "\n";
    return text;
}

const nlohmann::json* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return std::string(fallback);
    // Other types come back as JSON text, so the number 8080 reads as "8080".
    return v->is_string() ? v->get<std::string>() : v->dump();
}

long long Settings::GetInt(std::string_view key, long long fallback) const {
    return NumberOf(Find(key), fallback);
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    return NumberOf(Find(key), fallback);
}

// Text other than the four spellings below, such as "yes", gives the fallback, as do null and
// fractional numbers.
bool Settings::GetBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number_integer()) return v->get<long long>() != 0;
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return fallback;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    values_[std::string(key)] = std::move(value);
}

// The level is applied before the file is opened and stays in force if opening fails. A missing or
// empty "log-file" leaves the log file as it is.
bool ApplyLogSettings(const Settings& settings, std::string& error) {
    if (settings.Has("log-level")) {
        const std::string level = settings.GetString("log-level");
        if (level == "debug")
            SetLogLevel(LogLevel::Debug);
        else if (level == "info")
            SetLogLevel(LogLevel::Info);
        else if (level == "warn")
            SetLogLevel(LogLevel::Warn);
        else if (level == "error")
            SetLogLevel(LogLevel::Error);
        else {
            error = "unknown log level '" + level + "'";
            return false;
        }
    }
    if (const std::string file = settings.GetString("log-file"); !file.empty()) {
        if (!SetLogFile(file)) {
            error = "cannot open log file " + file;
            return false;
        }
    }
    return true;
}

}  // namespace engine
