#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"

namespace engine::testing {

// An engine on a virtual clock; Step advances the clock and runs frames.
class EngineTest : public ::testing::Test {
  protected:
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds);
            engine.Frame();
        }
    }

    // Declared before the engine: destroy hooks at teardown may still write to it.
    std::vector<std::string> journal;
    VirtualClock clock;
    Engine engine{clock};
};

}  // namespace engine::testing
