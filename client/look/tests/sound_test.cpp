/*
 * Synthesizes each listed effect and checks its length, its loudness, its quiet ends and that a
 * second run gives the same samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "client/look/sound/effects.hpp"
#include "engine/gfx/audio/synth.hpp"

namespace corvanta::sound {
namespace {

using engine::gfx::kSynthRate;

TEST(GameSounds, EffectsAreShortCleanAndTheSameEveryRun) {
    for (Effect effect : {Effect::Click, Effect::Coins, Effect::Deal, Effect::CardPlace,
                          Effect::Countdown, Effect::Spin, Effect::Alert, Effect::Tick}) {
        SCOPED_TRACE(static_cast<int>(effect));
        const std::vector<std::int16_t> samples = Synthesize(effect);
        // Has to stop the test here, because front() and back() below need at least one sample.
        ASSERT_FALSE(samples.empty());
        // Two seconds' worth of samples at the synth's rate.
        EXPECT_LE(samples.size(), static_cast<std::size_t>(kSynthRate * 2));
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "audible";
        EXPECT_LT(std::abs(samples.front()), 500) << "no click at the start";
        EXPECT_LT(std::abs(samples.back()), 500) << "no click at the end";
        EXPECT_EQ(Synthesize(effect), samples);
    }
}

}  // namespace
}  // namespace corvanta::sound
