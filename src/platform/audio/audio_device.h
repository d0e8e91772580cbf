// What a backend supplies for sound: fire-and-forget voices with a volume that can change while they play.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace vantoro {

using VoiceId = std::uint32_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip at the given volume (0..1); returns 0 when it could not be played.
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
};

// For machines without a sound device: everything is accepted and nothing is heard.
class SilentAudioDevice final : public AudioDevice {
public:
    VoiceId play(const AudioClip&, float, bool) override { return ++next_; }
    void setVolume(VoiceId, float) override {}
    void stop(VoiceId) override {}

private:
    VoiceId next_ = 0;
};

}  // namespace vantoro
