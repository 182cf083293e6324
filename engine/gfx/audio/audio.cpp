/*
 * Opens the SDL_mixer device, makes clips from files or samples in the device's own format, and
 * plays them on mixer channels, with one music track beside them. open_ is set only after the
 * device has opened, and the calls that reach the mixer check it first, so without a device they
 * do nothing. Clips are shared pointers that free their chunk with the last owner.
 */
#include "engine/gfx/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::gfx {

namespace {

AudioClip Own(Mix_Chunk* chunk) {
    return chunk ? AudioClip(chunk, [](Mix_Chunk* c) { Mix_FreeChunk(c); }) : nullptr;
}

// A chunk owning a copy of `bytes`, in the device format.
AudioClip ChunkFromBytes(const std::vector<Uint8>& bytes) {
    if (bytes.empty()) return nullptr;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes.size()));
    if (!buffer) return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    // The chunk points at this buffer rather than copying it, hence the SDL_malloc block that
    // Mix_FreeChunk can release.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(bytes.size()));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk releases the buffer too
    return Own(chunk);
}

}  // namespace

Audio::Audio(bool enabled) {
    if (!enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo(std::string("no audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogInfo(std::string("no audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The device may have opened with other values than asked for; FromSamples and Pitched rely on
    // the real ones.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(16);
}

Audio::~Audio() {
    if (!open_) return;
    // Playback stops and the music and cached clips are let go while the mixer is still open,
    // since freeing them calls into it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    pitched_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClip Audio::Load(const std::filesystem::path& file) const {
    if (!open_) return nullptr;
    AudioClip clip = Own(Mix_LoadWAV(file.string().c_str()));
    if (!clip) LogWarn("cannot load sound " + file.string() + ": " + Mix_GetError());
    return clip;
}

AudioClip Audio::FromSamples(std::span<const std::int16_t> mono, int rate) const {
    if (!open_ || mono.empty() || rate <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0) {
        return nullptr;
    }
    const std::size_t inBytes = mono.size() * sizeof(std::int16_t);
    // The conversion works in place and may grow the data, so the buffer gets len_mult times the
    // input size.
    std::vector<Uint8> work(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), mono.data(), inBytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    work.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    return ChunkFromBytes(work);
}

AudioClip Audio::Pitched(const AudioClip& clip, float pitch) {
    if (!clip || !open_) return clip;
    // Hundredths of the pitch form the cache key: 1.004 becomes 100 and returns the clip itself,
    // and the clamp keeps the step between 0.25 and 4.
    const int key = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.f) * 100));
    if (key == 100 || format_ != AUDIO_S16SYS) return clip;
    auto& slot = pitched_[{clip.get(), key}];
    // The key holds a bare address, which a new clip may reuse after the old one is freed; the
    // expired weak pointer then forces a rebuild.
    if (!slot.first.expired() && slot.second) return slot.second;

    // Linear resampling of interleaved 16-bit frames: enough for short effects and ticks.
    const auto* in = reinterpret_cast<const std::int16_t*>(clip->abuf);
    const std::size_t frames =
        clip->alen / sizeof(std::int16_t) / static_cast<std::size_t>(channels_);
    // At pitch 1.5, 300 frames become 200, and output frame 1 reads position 1.5, halfway between
    // input frames 1 and 2.
    const double step = key / 100.0;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(channels_));
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        const auto i = static_cast<std::size_t>(at);
        const double frac = at - static_cast<double>(i);
        for (int ch = 0; ch < channels_; ++ch) {
            const double a = in[i * channels_ + ch];
            const double b = i + 1 < frames ? in[(i + 1) * channels_ + ch] : a;
            out[f * channels_ + ch] = static_cast<std::int16_t>(a + (b - a) * frac);
        }
    }
    std::vector<Uint8> bytes(out.size() * sizeof(std::int16_t));
    std::memcpy(bytes.data(), out.data(), bytes.size());
    slot = {clip, ChunkFromBytes(bytes)};
    return slot.second ? slot.second : clip;
}

int Audio::Play(const AudioClip& clip, float volume, int loops) const {
    if (!open_ || !clip) return -1;
    const int channel = Mix_PlayChannel(-1, clip.get(), loops);
    if (channel >= 0) SetVolume(channel, volume);
    return channel;
}

void Audio::SetVolume(int channel, float volume) const {
    if (open_ && channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * 128)));
}

void Audio::Stop(int channel) const {
    // SDL_mixer takes channel -1 as every channel, so without this check passing on Play's -1
    // would halt all sounds.
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool Audio::Playing(int channel) const {
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

void Audio::PlayMusic(const std::filesystem::path& file, bool loop, float volume) {
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset(Mix_LoadMUS(file.string().c_str()));
    // The earlier track is already gone here, so a failed load leaves silence.
    if (!music_) {
        LogWarn("cannot load music " + file.string() + ": " + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * 128)));
    // Here 1 means play once, whereas the loops of Play counts repeats after the first pass.
    Mix_PlayMusic(music_.get(), loop ? -1 : 1);
}

void Audio::StopMusic() {
    if (open_) Mix_HaltMusic();
}

}  // namespace engine::gfx
