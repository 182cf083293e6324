#pragma once

#include <cstdint>
#include <vector>

namespace engine::gfx {

// The game's sound effects, made by code like its pictures, so the repository holds no audio
// it did not make. Each is mono 16-bit at kSynthRate, the same samples on every run.
enum class Effect {
    Click,      // a button
    Coins,      // chips counted out
    Deal,       // a card dealt or drawn
    CardPlace,  // a card laid on the table
    Countdown,  // one beat of a countdown
    Spin,       // a wheel turning
    Alert,      // something wants the player's attention
    Tick,       // the turn timer, looped
};

inline constexpr int kSynthRate = 22050;

std::vector<std::int16_t> Synthesize(Effect effect);

}  // namespace engine::gfx
