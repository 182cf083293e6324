#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::gfx {

inline constexpr int kSynthRate = 22050;

// Sounds made by code like the pictures, so a game holds no audio it did not make: voices are
// mixed into a float buffer of fixed length and turned into mono 16-bit samples at kSynthRate,
// the same samples on every run.
class SynthMix {
  public:
    explicit SynthMix(double seconds);

    // A tone gliding from f0 to f1 Hz, with a fast attack and an exponential decay.
    void Tone(double start, double length, double f0, double f1, float level, double decay);
    // Filtered noise: the rustle of a card, the clack of a wheel's peg.
    void Noise(double start, double length, float level, double decay, float smoothing);

    std::vector<std::int16_t> Finish() const;

  private:
    static double Envelope(double t, double length, double decay);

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

}  // namespace engine::gfx
