// A sound source on a scene object. Its playing state follows the clips it started (one-shots
// included), timed by the engine clock, so it is the same on every backend.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/component.h"

namespace vantoro {

class AudioSource : public ComponentBase<AudioSource> {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnStart = false;

    [[nodiscard]] bool isPlaying() const;
    void play();
    void playOneShot(const AudioClip& clip, float volumeScale = 1.f);
    [[nodiscard]] float volume() const { return volume_; }
    void setVolume(float v);

protected:
    void onStart() override;
    void onDisable() override;

private:
    float volume_ = 1.f;
    VoiceId loopVoice_ = 0;
    double playingUntil_ = -1;
};

}  // namespace vantoro
