#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvanta::server {

// Client text is UTF-8 and the server keeps it so: a stored string cut through a character would
// make every later reply that carries it undumpable.
bool IsUtf8(std::string_view text);
// Every string and key inside `value` is UTF-8.
bool AllTextIsUtf8(const nlohmann::json& value);
// The longest prefix of at most `maxBytes` bytes that ends on a character boundary.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

// The one way the server turns JSON into text for others: never throws, invalid bytes in text
// read from storage come out as U+FFFD.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace corvanta::server
