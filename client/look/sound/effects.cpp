/*
 * Turns an effect into 16-bit samples by mixing tones and noise bursts. Each case creates a mix of
 * fixed length, places its parts by start time and returns the finished samples, so calls share no
 * state.
 */
#include "client/look/sound/effects.hpp"

#include <cmath>

#include "engine/gfx/audio/synth.hpp"

namespace corvanta::sound {

std::vector<std::int16_t> Synthesize(Effect effect) {
    using engine::gfx::SynthMix;
    switch (effect) {
        case Effect::Click: {
            SynthMix m(0.06);
            m.Tone(0, 0.06, 1800, 1200, 0.5f, 70);
            return m.Finish();
        }
        case Effect::Coins: {
            SynthMix m(0.5);
            // The five coins start 0.07 seconds apart and last 0.2, so neighbours overlap. The
            // last starts at 0.28 and ends at 0.48, inside the half-second mix, while the lower
            // tone climbs from 2600 to 3320.
            for (int i = 0; i < 5; ++i) {
                m.Tone(i * 0.07, 0.2, 2600 + i * 180, 2600 + i * 180, 0.25f, 18);
                m.Tone(i * 0.07, 0.2, 3900 + i * 240, 3900 + i * 240, 0.12f, 25);
            }
            return m.Finish();
        }
        case Effect::Deal: {
            SynthMix m(0.12);
            m.Noise(0, 0.12, 0.7f, 30, 0.35f);
            return m.Finish();
        }
        case Effect::CardPlace: {
            SynthMix m(0.1);
            m.Noise(0, 0.1, 0.8f, 45, 0.2f);
            m.Tone(0, 0.08, 220, 140, 0.35f, 50);
            return m.Finish();
        }
        case Effect::Countdown: {
            SynthMix m(0.25);
            m.Tone(0, 0.25, 880, 880, 0.45f, 14);
            m.Tone(0, 0.25, 1760, 1760, 0.12f, 20);
            return m.Finish();
        }
        case Effect::Spin: {
            SynthMix m(1.25);
            for (int i = 0; i < 24; ++i) {
                const double at = 1.2 * (1 - std::pow(1 - i / 24.0, 1.6));  // clacks slowing down
                m.Noise(at, 0.03, 0.6f, 120, 0.5f);
            }
            return m.Finish();
        }
        case Effect::Alert: {
            SynthMix m(0.5);
            m.Tone(0, 0.22, 660, 660, 0.4f, 8);
            // Starts 0.02 seconds before the first note ends, so there is no gap, and finishes
            // exactly with the mix.
            m.Tone(0.2, 0.3, 990, 990, 0.4f, 8);
            return m.Finish();
        }
        case Effect::Tick: {
            SynthMix m(0.5);  // one tick a half second, so a looped source ticks twice a second
            m.Tone(0, 0.03, 2000, 1500, 0.45f, 90);
            return m.Finish();
        }
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace corvanta::sound
