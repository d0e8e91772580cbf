#include "game/sound_controller.h"

#include "platform/audio/audio_source.h"

namespace vantoro {

SoundController* SoundController::Static = nullptr;

void SoundController::onStart() { Static = this; }

// Callers reach the singleton after scene loads; it must never name a destroyed instance.
void SoundController::onDestroy() {
    if (Static == this) Static = nullptr;
}

// A second effect while the first still sounds goes to the other source, so neither cuts the other off.
void SoundController::swithAudioSources(const AudioClip& clip) {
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
