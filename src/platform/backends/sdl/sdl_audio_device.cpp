/*
 * Plays clips through SDL_mixer. `play` has `chunkFor` convert a clip on first use and cache the
 * result, then starts it on the first free channel and returns a fresh voice number.
 * `voiceOnChannel_` holds the last voice started on each channel; `setVolume`, `stop` and
 * `isPlaying` look a voice up there, so one whose channel has finished or been reused is ignored.
 * If the device did not open, `play` hands clips to `silent_` and those lookups find nothing.
 */
#include "platform/backends/sdl/sdl_audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixChannels = 16;

// Maps 0..1 onto SDL_mixer's 0..128: 0.5 gives 64 and 1.7 is clamped to 128. NaN and infinity give
// 0, because clamp would let NaN through to lround.
int mixVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() : subsystem_(std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO)) {
    if (!subsystem_->ok()) {
        spdlog::warn("no sound: SDL audio did not start ({}); playing silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        spdlog::warn("no sound: the audio device could not be opened ({}); playing silently", Mix_GetError());
        return;
    }
    open_ = true;
    // The device may run in another format than the one asked for, so `chunkFor` converts to what
    // is reported here.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(kMixChannels);
    // 0 marks a channel that has had no voice; `play` numbers voices from 1.
    voiceOnChannel_.assign(kMixChannels, 0);
}

SdlAudioDevice::~SdlAudioDevice() { close(); }

void SdlAudioDevice::close() {
    if (!open_) return;
    // Playback stops before the chunks go, since the mixer reads sample bytes that `chunks_` owns.
    Mix_HaltChannel(-1);
    for (auto& [_, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    open_ = false;
}

// The key is the address of the clip's data. A cached entry holds the clip too, so that address
// cannot pass to another clip while the entry exists. Failures are not cached and are tried again
// on the next play.
Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(channels_), frequency_) <
        0) {
        spdlog::warn("sound {}: cannot convert {} Hz mono for the device: {}", clip->name, clip->sampleRate,
                     SDL_GetError());
        return nullptr;
    }
    const auto bytes = clip->samples.size() * sizeof(std::int16_t);
    // SDL converts in place, so the buffer needs room for the largest stage, `len_mult` times the
    // input. 1000 samples at 22050 Hz are 2000 bytes and become about 8000 as 16-bit stereo at
    // 44100 Hz.
    Converted converted{clip, std::vector<unsigned char>(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1))),
                        nullptr};
    std::memcpy(converted.pcm.data(), clip->samples.data(), bytes);
    cvt.buf = converted.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        spdlog::warn("sound {}: conversion failed: {}", clip->name, SDL_GetError());
        return nullptr;
    }
    converted.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    // The chunk points into `pcm` without copying it, so `pcm` must not be resized from here on.
    // Moving the vector into the map keeps its buffer where it is.
    converted.chunk = Mix_QuickLoad_RAW(converted.pcm.data(), static_cast<Uint32>(converted.pcm.size()));
    if (!converted.chunk) {
        spdlog::warn("sound {}: {}", clip->name, Mix_GetError());
        return nullptr;
    }
    return chunks_.emplace(clip.get(), std::move(converted)).first->second.chunk;
}

VoiceId SdlAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (!open_) return silent_.play(clip, volume, loop);
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // The volume is set on a free channel before it starts, so no buffer plays at the old one.
    for (int ch = 0; ch < kMixChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, mixVolume(volume));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) return 0;
        voiceOnChannel_[static_cast<std::size_t>(ch)] = ++nextVoice_;
        return nextVoice_;
    }
    // With all channels busy the new sound is dropped; no older one is cut off.
    return 0;
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (std::size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const { return channelOf(voice) >= 0; }

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (const int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudioDevice::stop(VoiceId voice) {
    if (const int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

}  // namespace vantoro
