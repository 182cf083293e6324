#pragma once

#include <vector>

#include "engine/core/settings.hpp"

namespace corvanta {

// The client's options beside the frame loop's, with the keys of its settings file.
const std::vector<engine::Option>& ClientOptions();

}  // namespace corvanta
