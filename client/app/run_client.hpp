#pragma once

#include <functional>

#include "engine/gfx/app/app.hpp"

namespace corvanta {

// The whole client run, as `corvanta` does it: settings and pictures (read from the picture
// cache when it holds them), the scene, the frame loop until the run ends. `started`, when
// given, is called once the scene is built (a benchmark hooks its first frame there).
// Returns the exit code: the headless player's verdict when it plays.
int RunClient(int argc, const char* const argv[],
              const std::function<void(engine::gfx::AppContext&)>& started = {});

}  // namespace corvanta
