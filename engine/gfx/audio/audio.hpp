#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>

#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {

using AudioClip = std::shared_ptr<Mix_Chunk>;

// The audio device through SDL_mixer. With no device (a server, CI, headless runs) every call
// is accepted and nothing is heard, so the game runs silently.
class Audio {
  public:
    explicit Audio(bool enabled = true);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    bool Available() const { return open_; }

    // Null without a device or when the file cannot be read.
    AudioClip Load(const std::filesystem::path& file) const;
    // A clip from mono 16-bit samples at `rate` Hz, converted to the device format.
    AudioClip FromSamples(std::span<const std::int16_t> mono, int rate) const;
    // The clip resampled so it plays `pitch` times faster and higher; cached per clip and pitch.
    AudioClip Pitched(const AudioClip& clip, float pitch);

    // Starts the clip on a free channel; -1 when nothing plays. loops: -1 forever.
    int Play(const AudioClip& clip, float volume, int loops = 0) const;
    void SetVolume(int channel, float volume) const;
    void Stop(int channel) const;
    bool Playing(int channel) const;

    void PlayMusic(const std::filesystem::path& file, bool loop, float volume);
    void StopMusic();

  private:
    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    std::uint16_t format_ = 0;
    MusicPtr music_;
    std::map<std::pair<const Mix_Chunk*, int>, std::pair<std::weak_ptr<Mix_Chunk>, AudioClip>>
        pitched_;
};

}  // namespace engine::gfx
