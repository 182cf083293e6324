/*
 * Renders the effects as gliding sine tones when the object is built and plays them later by
 * number. Without available audio the clips are left as they were constructed, and Play passes
 * over clips that test as empty.
 */
#include "client/look/sound/sound_effects.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace corvanta {
namespace {

constexpr int kRate = 22050;

// A short tone gliding from one pitch to another, with a soft attack and a decaying tail.
std::vector<std::int16_t> Tone(double fromHz, double toHz, double seconds, double volume) {
    const auto count = static_cast<std::size_t>(seconds * kRate);
    std::vector<std::int16_t> samples(count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        // The phase is summed step by step because the pitch changes with each sample; computing
        // it from the current pitch and the elapsed time would bend the glide.
        phase += 2 * std::numbers::pi * (fromHz + (toHz - fromHz) * t) / kRate;
        // t is a fraction of the tone, so the shape scales with its length. The attack is complete
        // at 1/40, which is 1.5 ms of a 0.06 second tone, and the tail falls to about 0.018.
        const double envelope = std::min(1.0, t * 40) * std::exp(-4 * t);
        samples[i] = static_cast<std::int16_t>(std::sin(phase) * envelope * volume * 32767);
    }
    return samples;
}

}  // namespace

SoundEffects::SoundEffects(engine::gfx::Audio& audio) : audio_(audio) {
    if (!audio_.Available()) return;
    struct Shape {
        double from, to, seconds, volume;
    };
    // tap, (unused), chips collected, card move, countdown tick, wheel, banner
    const std::array<Shape, kClips> shapes{{{880, 660, 0.06, 0.5},
                                            {660, 660, 0.05, 0.3},
                                            {520, 1040, 0.25, 0.5},
                                            {300, 180, 0.08, 0.4},
                                            {1000, 1000, 0.05, 0.4},
                                            {400, 800, 0.5, 0.35},
                                            {700, 1050, 0.3, 0.45}}};
    for (std::size_t i = 0; i < kClips; ++i) {
        const auto samples =
            Tone(shapes[i].from, shapes[i].to, shapes[i].seconds, shapes[i].volume);
        clips_[i] = audio_.FromSamples(samples, kRate);
    }
}

void SoundEffects::Play(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= kClips || !clips_[static_cast<std::size_t>(id)])
        return;
    // Negative until a first effect has been played, when there is nothing to stop.
    if (channel_ >= 0) audio_.Stop(channel_);
    channel_ = audio_.Play(clips_[static_cast<std::size_t>(id)], 1.0f);
}

}  // namespace corvanta
