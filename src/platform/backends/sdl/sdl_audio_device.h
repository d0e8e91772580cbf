// Sound on SDL's audio device: our own mixer fills it from SDL's audio callback, at 44100 Hz stereo 16-bit
// (SDL converts, should the hardware want another format). Clips are made on a worker as they are first
// played. Without a sound device it stays silent and accepts every call.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_preparer.h"
#include "platform/audio/voice_mixer.h"

namespace vantoro {

class SdlSubsystem;

class SdlAudioDevice final : public AudioDevice {
public:
    // A failure is logged once and leaves the device silent.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;

    [[nodiscard]] bool isOpen() const { return device_ != 0; }
    // Whether the voice is still sounding (a silent device plays nothing).
    [[nodiscard]] bool isPlaying(VoiceId voice) const;

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);

    std::unique_ptr<SdlSubsystem> subsystem_;
    SDL_AudioDeviceID device_ = 0;
    VoiceMixer mixer_;  // shared with the callback: touched only under the device's lock
    ClipPreparer preparer_;
    SilentAudioDevice silent_;
};

}  // namespace vantoro
