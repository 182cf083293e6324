#pragma once

#include <array>
#include <cstdint>

#include "engine/gfx/audio/audio.hpp"

namespace corvanta {

// The game's seven effect clips, made by code, played on one effects player: a new effect
// cuts off the one still playing.
class SoundEffects {
  public:
    static constexpr std::size_t kClips = 7;

    explicit SoundEffects(engine::gfx::Audio& audio);
    void Play(std::int32_t id);

  private:
    engine::gfx::Audio& audio_;
    std::array<engine::gfx::AudioClip, kClips> clips_;
    int channel_ = -1;
};

}  // namespace corvanta
