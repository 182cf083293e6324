/*
 * Compares and looks up header names without regard to ASCII case, whatever the locale.
 */
#include "wire/http_types.hpp"

#include <algorithm>

namespace wire {

bool IEquals(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// The view points into `headers`, so it must not outlive them.
std::string_view FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (IEquals(key, name)) return value;
    }
    return {};
}

}  // namespace wire
