/*
 * Mixes voices into a float buffer by adding to each sample, so voices may overlap, and one that
 * runs past the end is cut off. Finish converts the sum without changing it.
 */
#include "engine/gfx/audio/synth.hpp"

#include <algorithm>
#include <cmath>

namespace engine::gfx {

namespace {

constexpr double kTau = 6.283185307179586;

}  // namespace

SynthMix::SynthMix(double seconds)
    : samples_(static_cast<std::size_t>(seconds * kSynthRate), 0.f) {}

void SynthMix::Tone(double start, double length, double f0, double f1, float level, double decay) {
    double phase = 0;
    ForEach(start, length, [&](double t, float& out) {
        const double f = f0 + (f1 - f0) * (t / length);
        // Summing the phase step by step keeps the wave continuous while the frequency glides.
        phase += kTau * f / kSynthRate;
        out += static_cast<float>(std::sin(phase) * level * Envelope(t, length, decay));
    });
}

void SynthMix::Noise(double start, double length, float level, double decay, float smoothing) {
    float low = 0;
    ForEach(start, length, [&](double t, float& out) {
        seed_ = seed_ * 1664525u + 1013904223u;  // fixed generator: the same sound every run
        const float white = static_cast<float>(seed_ >> 8) / 8388608.f - 1.f;
        // A low-pass filter: smoothing 1 passes the white noise unchanged, and smaller values dull
        // it.
        low += (white - low) * smoothing;
        out += low * level * static_cast<float>(Envelope(t, length, decay));
    });
}

std::vector<std::int16_t> SynthMix::Finish() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // Overlapping voices can add up beyond 1; they are clipped here, so 1.5 becomes 32000.
        const float v = std::clamp(samples_[i], -1.f, 1.f);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32000.f));
    }
    return out;
}

double SynthMix::Envelope(double t, double length, double decay) {
    // Rises over 4 ms: t 0.002 gives 0.5.
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
    return attack * release * std::exp(-t * decay);
}

}  // namespace engine::gfx
