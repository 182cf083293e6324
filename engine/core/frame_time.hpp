#pragma once

#include <cstdint>

namespace engine {

// The engine's time as of the current frame. Game time is real time scaled by timeScale.
struct FrameTime {
    double time = 0;
    double deltaTime = 0;  // fixedDeltaTime while the fixed steps run
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double fixedTime = 0;  // game time of the last fixed step
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    std::uint64_t frameCount = 0;
};

}  // namespace engine
