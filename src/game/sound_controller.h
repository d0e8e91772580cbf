// Sound effects on two alternating sources and a separate background-music source, reachable from
// every component of the scene through `Static`. The player's two sound switches (and `--mute`) are
// obeyed at once: an effect asked for while effects are off is not played, and the music stops in the
// frame its switch goes off and starts again in the frame it comes back on.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace vantoro {

class AudioSource;

class SoundController : public ComponentBase<SoundController> {
public:
    AudioClip ClickSound;
    AudioClip ballUp;
    AudioClip ScoreIncrease;
    AudioClip GameOver;
    AudioClip BulbBrokenSound;
    AudioClip ElecricalShocksound;
    AudioClip powersound;
    AudioClip btn_sound;
    // The instance that last ran its set-up; null once that instance has gone with its scene.
    static SoundController* Static;
    std::vector<AudioSource*> audioSources;  // entries 0 and 1 play the effects
    AudioSource* bgAudio = nullptr;

    void PlayScoreIncrease();
    void PlayBallUp();
    void Playpowersound();
    // Silences the background music for good (its switch only starts it again silent), then plays the
    // end-of-game clip.
    void PlayGameOver();
    void PlayBulbBrokenSound();
    void PlayClickSound();
    void PlayElecricalShocksound();
    void btnSound();

protected:
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void swithAudioSources(const AudioClip& clip);
    // Starts or stops the music when its switch has changed since the last look.
    void followMusicSwitch();

    bool musicPlaying_ = false;
};

}  // namespace vantoro
