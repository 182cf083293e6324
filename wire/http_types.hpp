#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wire {

// Header lines in the order they are sent or were received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// ASCII case-insensitive equality, as header names and schemes compare.
bool IEquals(std::string_view a, std::string_view b);

// The value of the first header named `name` (case-insensitive), empty when there is none.
std::string_view FindHeader(const HttpHeaders& headers, std::string_view name);

}  // namespace wire
