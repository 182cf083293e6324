/*
 * Passes the source's settings to an Audio it holds weakly, locking it for each call and doing
 * nothing when it is gone. Play stores the channel it gets, and later volume, mute and stop calls
 * act on that channel.
 */
#include "engine/gfx/widgets/audio_source.hpp"

namespace engine::gfx {

void AudioSource::SetMute(bool on) {
    mute_ = on;
    if (auto audio = audio_.lock()) audio->SetVolume(channel_, Loudness());
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (auto audio = audio_.lock()) audio->SetVolume(channel_, Loudness());
}

// Pitch is applied to the clip when playback starts, so a playing clip has to start again to take
// a new one.
void AudioSource::SetPitch(float pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (isPlaying()) Play();
}

bool AudioSource::isPlaying() const {
    const auto audio = audio_.lock();
    return audio && audio->Playing(channel_);
}

void AudioSource::Play() {
    Stop();
    if (auto audio = audio_.lock())
        channel_ = audio->Play(audio->Pitched(clip_, pitch_), Loudness(), loop_ ? -1 : 0);
}

void AudioSource::Stop() {
    if (auto audio = audio_.lock()) audio->Stop(channel_);
    channel_ = -1;
}

// The channel is not kept, so a later Stop or SetVolume does not reach a one-shot.
void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) const {
    if (mute_) return;
    if (auto audio = audio_.lock())
        audio->Play(audio->Pitched(clip, pitch_), volume_ * volumeScale);
}

}  // namespace engine::gfx
