#include "engine/gfx/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::gfx {

namespace {

constexpr double kTau = 6.283185307179586;

// A float buffer the voices are mixed into, turned to 16-bit at the end.
class Mix {
  public:
    explicit Mix(double seconds) : samples_(static_cast<std::size_t>(seconds * kSynthRate), 0.f) {}

    // A tone gliding from f0 to f1 Hz, with a fast attack and an exponential decay.
    void Tone(double start, double length, double f0, double f1, float level, double decay) {
        double phase = 0;
        ForEach(start, length, [&](double t, float& out) {
            const double f = f0 + (f1 - f0) * (t / length);
            phase += kTau * f / kSynthRate;
            out += static_cast<float>(std::sin(phase) * level * Envelope(t, length, decay));
        });
    }

    // Filtered noise: the rustle of a card, the clack of a wheel's peg.
    void Noise(double start, double length, float level, double decay, float smoothing) {
        float low = 0;
        ForEach(start, length, [&](double t, float& out) {
            seed_ = seed_ * 1664525u + 1013904223u;  // fixed generator: the same sound every run
            const float white = static_cast<float>(seed_ >> 8) / 8388608.f - 1.f;
            low += (white - low) * smoothing;
            out += low * level * static_cast<float>(Envelope(t, length, decay));
        });
    }

    std::vector<std::int16_t> Finish() const {
        std::vector<std::int16_t> out(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const float v = std::clamp(samples_[i], -1.f, 1.f);
            out[i] = static_cast<std::int16_t>(std::lround(v * 32000.f));
        }
        return out;
    }

  private:
    static double Envelope(double t, double length, double decay) {
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
        return attack * release * std::exp(-t * decay);
    }

    template <class F>
    void ForEach(double start, double length, F f) {
        const auto first = static_cast<std::size_t>(start * kSynthRate);
        const auto count = static_cast<std::size_t>(length * kSynthRate);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            f(static_cast<double>(i) / kSynthRate, samples_[first + i]);
        }
    }

    std::vector<float> samples_;
    std::uint32_t seed_ = 0x2545f491u;
};

}  // namespace

std::vector<std::int16_t> Synthesize(Effect effect) {
    switch (effect) {
        case Effect::Click: {
            Mix m(0.06);
            m.Tone(0, 0.06, 1800, 1200, 0.5f, 70);
            return m.Finish();
        }
        case Effect::Coins: {
            Mix m(0.5);
            for (int i = 0; i < 5; ++i) {
                m.Tone(i * 0.07, 0.2, 2600 + i * 180, 2600 + i * 180, 0.25f, 18);
                m.Tone(i * 0.07, 0.2, 3900 + i * 240, 3900 + i * 240, 0.12f, 25);
            }
            return m.Finish();
        }
        case Effect::Deal: {
            Mix m(0.12);
            m.Noise(0, 0.12, 0.7f, 30, 0.35f);
            return m.Finish();
        }
        case Effect::CardPlace: {
            Mix m(0.1);
            m.Noise(0, 0.1, 0.8f, 45, 0.2f);
            m.Tone(0, 0.08, 220, 140, 0.35f, 50);
            return m.Finish();
        }
        case Effect::Countdown: {
            Mix m(0.25);
            m.Tone(0, 0.25, 880, 880, 0.45f, 14);
            m.Tone(0, 0.25, 1760, 1760, 0.12f, 20);
            return m.Finish();
        }
        case Effect::Spin: {
            Mix m(1.25);
            for (int i = 0; i < 24; ++i) {
                const double at = 1.2 * (1 - std::pow(1 - i / 24.0, 1.6));  // clacks slowing down
                m.Noise(at, 0.03, 0.6f, 120, 0.5f);
            }
            return m.Finish();
        }
        case Effect::Alert: {
            Mix m(0.5);
            m.Tone(0, 0.22, 660, 660, 0.4f, 8);
            m.Tone(0.2, 0.3, 990, 990, 0.4f, 8);
            return m.Finish();
        }
        case Effect::Tick: {
            Mix m(0.5);  // one tick a half second, so a looped source ticks twice a second
            m.Tone(0, 0.03, 2000, 1500, 0.45f, 90);
            return m.Finish();
        }
    }
    return {};
}

}  // namespace engine::gfx
