#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/gfx/audio/audio.hpp"

namespace engine::gfx {

// Plays a clip: one-shot effects over each other, or the source's own clip (looping, muted,
// pitched) on one channel. Silent when the game has no audio device, and once the audio is
// gone (the scene may outlive it at shutdown).
class AudioSource : public Component {
  public:
    explicit AudioSource(std::weak_ptr<Audio> audio) : audio_(std::move(audio)) {}

    void SetClip(AudioClip clip) { clip_ = std::move(clip); }
    void SetLoop(bool on) { loop_ = on; }
    void SetMute(bool on);
    bool mute() const { return mute_; }
    void SetVolume(float volume);
    // Restarts a playing clip at the new pitch.
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }

    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1) const;

  protected:
    void OnDisable() override { Stop(); }

  private:
    float Loudness() const { return mute_ ? 0.f : volume_; }

    std::weak_ptr<Audio> audio_;
    AudioClip clip_;
    bool loop_ = false, mute_ = false;
    float volume_ = 1, pitch_ = 1;
    int channel_ = -1;
};

}  // namespace engine::gfx
