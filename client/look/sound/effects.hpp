#pragma once

#include <cstdint>
#include <vector>

// The game's sound effects, made with the engine's synthesizer at engine::gfx::kSynthRate.
namespace corvanta::sound {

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

std::vector<std::int16_t> Synthesize(Effect effect);

}  // namespace corvanta::sound
