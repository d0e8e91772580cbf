// Sound through the browser's Web Audio (web_audio.library.js, linked with --js-library): one AudioContext, an
// AudioBuffer made once per clip from its samples, a gain node per voice. Browsers let audio start only once the player
// touches the page or presses a key: until then voices are accepted and not heard, except that a looping one (the
// music) starts when audio does. Clips are made as jobs of the platform's jobs service, and a voice waits,
// silent, for its clip. Without Web Audio everything is accepted and nothing heard. Main thread only.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_preparer.h"

namespace vantoro {

class WebAudioDevice final : public AudioDevice {
public:
    // Clips are made on `jobs`, which outlives the device.
    explicit WebAudioDevice(Jobs& jobs);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // 0 for an empty clip; any other voice is accepted, sounding or not.
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;

    // Whether the browser has Web Audio at all.
    [[nodiscard]] bool hasSound() const { return hasSound_; }

private:
    struct Waiting {
        VoiceId voice;
        AudioClip clip;
        float volume;
        bool loop;
    };

    // The page's buffer of a made clip, handed over the first time the clip plays.
    int bufferOf(const AudioClip& clip);
    // Starts the waiting voices whose clips are made; looks again a little later while some are not.
    void startMade();
    static void lookAgain(void* self);

    bool hasSound_ = false;
    VoiceId next_ = 0;
    std::vector<Waiting> waiting_;
    // Keyed by the clip, which the entry keeps alive so its address is never another clip's.
    std::unordered_map<const AudioClipData*, std::pair<AudioClip, int>> buffers_;
    int timer_ = 0;  // the page's timer for lookAgain, 0 for none
    ClipPreparer preparer_;
};

}  // namespace vantoro
