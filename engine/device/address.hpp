#pragma once

#include <string_view>

namespace engine {

// True for an address the system may open for us: scheme http, https, market or mailto (any
// letter case), and no blanks or control characters anywhere in it.
bool IsOpenableAddress(std::string_view address);

}  // namespace engine
