#include "engine/gfx/widgets/audio_source.hpp"

namespace engine::gfx {

void AudioSource::SetMute(bool on) {
  mute_ = on;
  audio_.SetVolume(channel_, Loudness());
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  audio_.SetVolume(channel_, Loudness());
}

void AudioSource::SetPitch(float pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  if (isPlaying()) Play();
}

void AudioSource::Play() {
  Stop();
  channel_ = audio_.Play(audio_.Pitched(clip_, pitch_), Loudness(), loop_ ? -1 : 0);
}

void AudioSource::Stop() {
  audio_.Stop(channel_);
  channel_ = -1;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) const {
  if (!mute_) audio_.Play(audio_.Pitched(clip, pitch_), volume_ * volumeScale);
}

}  // namespace engine::gfx
