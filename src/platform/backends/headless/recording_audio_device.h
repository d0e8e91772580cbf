// An audio device that plays nothing and remembers the latest plays, so tests can ask what was heard
// while a long headless session stays the same size. It never makes a clip's samples.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/audio/audio_device.h"

namespace vantoro {

class RecordingAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kKeptPlays = 1000;

    struct Play {
        std::string clip;
        float volume;
        bool loop;
        VoiceId voice;
    };

    VoiceId play(const AudioClip& clip, float volume, bool loop) override {
        plays_.push_back({clip ? clip->name() : std::string(), volume, loop, ++next_});
        if (plays_.size() > kKeptPlays) plays_.pop_front();
        return next_;
    }
    void setVolume(VoiceId voice, float volume) override {
        for (auto& p : plays_)
            if (p.voice == voice) p.volume = volume;
    }
    void stop(VoiceId) override {}

    // Oldest first.
    [[nodiscard]] const std::deque<Play>& plays() const { return plays_; }
    void clear() { plays_.clear(); }

private:
    std::deque<Play> plays_;
    VoiceId next_ = 0;
};

}  // namespace vantoro
