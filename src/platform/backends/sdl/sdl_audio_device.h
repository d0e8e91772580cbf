// Sound on SDL2_mixer: each clip converted to the device's format once, voices on 16 mixer channels.
// Without a sound device it stays silent and accepts every call.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;

namespace vantoro {

class SdlSubsystem;

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens 44100 Hz stereo; a failure is logged once and leaves the device silent.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;

    [[nodiscard]] bool isOpen() const { return open_; }
    // Whether the voice is still sounding (a silent device plays nothing).
    [[nodiscard]] bool isPlaying(VoiceId voice) const;

private:
    struct Converted {
        AudioClip clip;  // kept alive while its chunk may play
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunkFor(const AudioClip& clip);
    [[nodiscard]] int channelOf(VoiceId voice) const;
    void close();

    std::unique_ptr<SdlSubsystem> subsystem_;
    bool open_ = false;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    std::unordered_map<const AudioClipData*, Converted> chunks_;
    std::vector<VoiceId> voiceOnChannel_;
    VoiceId nextVoice_ = 0;
    SilentAudioDevice silent_;
};

}  // namespace vantoro
