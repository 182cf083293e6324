#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvanta {

using Json = nlohmann::json;

// Readers for server data: a missing key gives the caller's default, a present value that does
// not parse gives 0 (numbers) or false (booleans). They never throw.
std::string STRING_ParseAndGetValue(const Json& obj, std::string_view key,
                                    std::string_view fallback = {});
std::int32_t INT_ParseAndGetValue(const Json& obj, std::string_view key, std::int32_t fallback = 0);
double DOUBLE_ParseAndGetValue(const Json& obj, std::string_view key, double fallback = 0.0);
bool BOOL_ParseAndGetValue(const Json& obj, std::string_view key, bool fallback = false);
Json JSON_ParseAndGetValue(const Json& obj, std::string_view key);

// Building blocks the readers share, also used on array elements.
bool HasKey(const Json& obj, std::string_view key);
std::string TrimQuotes(std::string_view text);
// A value's text as the readers see it: a string's own characters, anything else its compact JSON.
std::string ValueText(const Json& value);
std::string QuoteTrimmedText(const Json& value);
bool ParseInt32(std::string_view text, std::int32_t& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace corvanta
