#include "platform/backends/sdl/sdl_audio_device.h"

#include <span>

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/sdl_handles.h"

namespace vantoro {

namespace {

constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;

// SDL's lock around the callback, held for one call on the mixer.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~AudioLock() { SDL_UnlockAudioDevice(device_); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice() : subsystem_(std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO)) {
    if (!subsystem_->ok()) {
        spdlog::warn("no sound: SDL audio did not start ({}); playing silently", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    // No changes allowed: the mixer always writes this format, and SDL converts for the hardware if need be.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        spdlog::warn("no sound: the audio device could not be opened ({}); playing silently", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

// The callback stops before the mixer and the preparer go.
SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SDLCALL SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_.mix(
        std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

VoiceId SdlAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (!isOpen()) return silent_.play(clip, volume, loop);
    VoiceId voice = 0;
    {
        const AudioLock lock(device_);
        voice = mixer_.start(clip, volume, loop);
    }
    // The voice is taken now and waits, silent, for its clip to be made.
    if (voice != 0) preparer_.ask(clip);
    return voice;
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    if (!isOpen()) return false;
    const AudioLock lock(device_);
    return mixer_.isPlaying(voice);
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (!isOpen()) return;
    const AudioLock lock(device_);
    mixer_.setVolume(voice, volume);
}

void SdlAudioDevice::stop(VoiceId voice) {
    if (!isOpen()) return;
    const AudioLock lock(device_);
    mixer_.stop(voice);
}

}  // namespace vantoro
