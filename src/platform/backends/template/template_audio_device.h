// Sound for a port that has none yet: nothing is played, so every voice fails to start and the app is silent.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/backends/template/not_available.h"

namespace vantoro {

class TemplateAudioDevice final : public AudioDevice {
public:
    explicit TemplateAudioDevice(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

    // 0: the clip could not be played.
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;

private:
    NotAvailable& notAvailable_;
};

}  // namespace vantoro
