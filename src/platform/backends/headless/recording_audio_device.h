// An audio device that plays nothing and remembers every play, so tests can ask what was heard.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace vantoro {

class RecordingAudioDevice final : public AudioDevice {
public:
    struct Play {
        std::string clip;
        float volume;
        bool loop;
        VoiceId voice;
    };

    VoiceId play(const AudioClip& clip, float volume, bool loop) override {
        plays_.push_back({clip ? clip->name : std::string(), volume, loop, ++next_});
        return next_;
    }
    void setVolume(VoiceId voice, float volume) override {
        for (auto& p : plays_)
            if (p.voice == voice) p.volume = volume;
    }
    void stop(VoiceId) override {}

    [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }
    void clear() { plays_.clear(); }

private:
    std::vector<Play> plays_;
    VoiceId next_ = 0;
};

}  // namespace vantoro
