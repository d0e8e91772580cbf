#include "game/sound_controller.h"

#include "common/preferences.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace vantoro {

SoundController* SoundController::Static = nullptr;

void SoundController::onStart() {
    Static = this;
    followMusicSwitch();
}

void SoundController::onLateUpdate() { followMusicSwitch(); }

// The source is put to sleep to stop its looping voice, and woken to take a new one.
void SoundController::followMusicSwitch() {
    if (!bgAudio) return;
    const bool on = preferences::musicOn(engine().settings());
    if (on == musicPlaying_) return;
    musicPlaying_ = on;
    bgAudio->setEnabled(on);
    if (on) bgAudio->play();
}

// Callers reach the singleton after scene loads; it must never name a destroyed instance.
void SoundController::onDestroy() {
    if (Static == this) Static = nullptr;
}

// A second effect while the first still sounds goes to the other source, so neither cuts the other off.
void SoundController::swithAudioSources(const AudioClip& clip) {
    if (!preferences::soundEffectsOn(engine().settings())) return;
    AudioSource* source = audioSources.at(0)->isPlaying() ? audioSources.at(1) : audioSources.at(0);
    source->playOneShot(clip, 1.f);
}

void SoundController::PlayScoreIncrease() { swithAudioSources(ScoreIncrease); }

void SoundController::PlayBallUp() { swithAudioSources(ballUp); }

void SoundController::Playpowersound() { swithAudioSources(powersound); }

void SoundController::PlayGameOver() {
    if (bgAudio) bgAudio->setVolume(0);
    swithAudioSources(GameOver);
}

void SoundController::PlayBulbBrokenSound() { swithAudioSources(BulbBrokenSound); }

void SoundController::PlayClickSound() { swithAudioSources(ClickSound); }

void SoundController::PlayElecricalShocksound() { swithAudioSources(ElecricalShocksound); }

void SoundController::btnSound() { swithAudioSources(btn_sound); }

}  // namespace vantoro
