/*
 * Turns members of server JSON into plain values, whether a number came bare or in quotes. The
 * typed readers share one key lookup and use the fallback when it finds nothing. A hit is turned
 * to text, which the number readers strip of outer quotes and blanks and then parse whole, so 30
 * and "30" both read as 30. Nested JSON skips the text step and is copied out.
 */
#include "client/model/json/field_readers.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace corvanta {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Gives null for a missing key and for a non-object `obj` alike, so the readers fall back in both
// cases; the pointer leads into `obj` and lasts no longer than it.
const Json* Field(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

}  // namespace

bool HasKey(const Json& obj, std::string_view key) {
    return Field(obj, key) != nullptr;
}

std::string TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return std::string(text);
}

std::string ValueText(const Json& value) {
    if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string QuoteTrimmedText(const Json& value) {
    return TrimQuotes(ValueText(value));
}

bool ParseInt32(std::string_view text, std::int32_t& out) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars can store leading digits before the end check fails: "12.5" leaves 12 in `out`
    // and returns false, so a caller that wants 0 must test the result.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

bool ParseDouble(std::string_view text, double& out) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the separate finite check.
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

std::string STRING_ParseAndGetValue(const Json& obj, std::string_view key,
                                    std::string_view fallback) {
    const Json* field = Field(obj, key);
    return field ? QuoteTrimmedText(*field) : std::string(fallback);
}

std::int32_t INT_ParseAndGetValue(const Json& obj, std::string_view key, std::int32_t fallback) {
    const Json* field = Field(obj, key);
    if (!field) return fallback;
    std::int32_t value = 0;
    return ParseInt32(QuoteTrimmedText(*field), value) ? value : 0;
}

double DOUBLE_ParseAndGetValue(const Json& obj, std::string_view key, double fallback) {
    const Json* field = Field(obj, key);
    if (!field) return fallback;
    double value = 0;
    return ParseDouble(QuoteTrimmedText(*field), value) ? value : 0.0;
}

bool BOOL_ParseAndGetValue(const Json& obj, std::string_view key, bool fallback) {
    const Json* field = Field(obj, key);
    if (!field) return fallback;
    // ValueText keeps a string's quotes, so the JSON literal true passes the comparison below
    // while the string "true" gives false.
    std::string text(TrimBlanks(ValueText(*field)));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

Json JSON_ParseAndGetValue(const Json& obj, std::string_view key) {
    const Json* field = Field(obj, key);
    // An empty object lets callers read nested keys of a missing member and get their own
    // fallbacks.
    return field ? *field : Json::object();
}

}  // namespace corvanta
