#pragma once

#include <string_view>

#include "engine/core/node.hpp"

namespace corvanta::autoplay {

// Presses the shown button of that node name under `screen` as a tap on it would; false when
// none is shown or it takes no press now.
bool PressButton(const engine::Node& screen, std::string_view name);

}  // namespace corvanta::autoplay
