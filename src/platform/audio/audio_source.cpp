/*
 * Plays clips through the engine's audio device and answers whether sound is still going. A
 * looping voice is remembered by id so it can be stopped or changed in volume; other voices are
 * followed only by the time the last one ends.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace vantoro {

bool AudioSource::isPlaying() const { return loopVoice_ != 0 || engine().time() < playingUntil_; }

void AudioSource::play() {
    if (!clip) return;
    AudioDevice& device = engine().audio();
    if (loopVoice_) device.stop(loopVoice_);
    loopVoice_ = 0;
    const VoiceId v = device.play(clip, volume_, loop);
    if (loop) {
        loopVoice_ = v;
    } else {
        // The later end wins: 2 s begun at 10 gives 12, and 0.5 s begun at 11 leaves it there.
        playingUntil_ = std::max(playingUntil_, engine().time() + clip->duration());
    }
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (!c) return;
    engine().audio().play(c, std::clamp(volume_ * volumeScale, 0.f, 1.f), false);
    playingUntil_ = std::max(playingUntil_, engine().time() + c->duration());
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (loopVoice_) engine().audio().setVolume(loopVoice_, volume_);
}

void AudioSource::onStart() {
    if (playOnStart) play();
}

void AudioSource::onDisable() {
    if (loopVoice_) engine().audio().stop(loopVoice_);
    loopVoice_ = 0;
}

}  // namespace vantoro
