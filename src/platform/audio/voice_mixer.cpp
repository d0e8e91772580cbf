/*
 * Plays clips through a fixed array of voices: start() claims a free slot, mix() sums the playing
 * ones block by block, and addVoice() frees a one-shot's slot at its end by clearing `playing`.
 * Ids are looked up among playing slots only, so setVolume() or stop() on a voice that has ended
 * does nothing.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace vantoro {

// NaN has to be caught first, as clamp would hand it back; an infinite volume becomes silence too,
// not full volume.
float voiceVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f; }

VoiceId VoiceMixer::start(const AudioClip& clip, float volume, bool loop) {
    // An empty clip must not get in: looped, it would keep addVoice() going for ever without
    // adding a sample.
    if (!clip || clip->frames() == 0) return 0;
    const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.playing; });
    if (free == voices_.end()) return 0;
    // Ids never come back to 0, which means "no voice".
    if (++nextId_ == 0) ++nextId_;
    *free = Voice{clip, nextId_, voiceVolume(volume), loop, true, 0};
    return nextId_;
}

std::size_t VoiceMixer::indexOf(VoiceId voice) const {
    if (voice == 0) return kVoices;
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.playing && v.id == voice; });
    return static_cast<std::size_t>(it - voices_.begin());
}

void VoiceMixer::setVolume(VoiceId voice, float volume) {
    if (const std::size_t i = indexOf(voice); i < kVoices) voices_[i].volume = voiceVolume(volume);
}

void VoiceMixer::stop(VoiceId voice) {
    if (const std::size_t i = indexOf(voice); i < kVoices) voices_[i].playing = false;
}

bool VoiceMixer::isPlaying(VoiceId voice) const { return indexOf(voice) < kVoices; }

std::size_t VoiceMixer::framesLeft() const {
    std::size_t left = 0;
    for (const Voice& voice : voices_) {
        if (!voice.playing) continue;
        if (voice.loop) return kForever;
        left = std::max(left, voice.clip->frames() - voice.position);
    }
    return left;
}

// Adds the voice's next sum.size() samples, wrapping a loop to its start and ending a one-shot at its end.
void VoiceMixer::addVoice(Voice& voice, std::span<float> sum) {
    const std::size_t length = voice.clip->frames();
    std::size_t done = 0;
    while (done < sum.size() && voice.playing) {
        // Bounded by the block and by the clip's end: at position 900 of 1000 with 256 wanted,
        // this takes 100, and a loop then takes 156 from the start.
        const std::size_t count = std::min(sum.size() - done, length - voice.position);
        const std::span<std::int16_t> samples(read_.data(), count);
        voice.clip->read(voice.position, samples);
        for (std::size_t i = 0; i < count; ++i) sum[done + i] += static_cast<float>(samples[i]) * voice.volume;
        done += count;
        voice.position += count;
        if (voice.position == length) {
            voice.position = 0;
            voice.playing = voice.loop;
        }
    }
}

void VoiceMixer::mix(std::span<std::int16_t> frames) {
    // Counted in stereo frames, half the samples: 1024 samples are 512 frames, so two blocks of
    // 256.
    for (std::size_t first = 0; first < frames.size() / 2; first += kBlock) {
        const std::size_t count = std::min(kBlock, frames.size() / 2 - first);
        // Summed as floats, so loud voices may pass the 16-bit range here and are clamped once,
        // after all are added.
        std::array<float, kBlock> sum{};
        for (Voice& voice : voices_)
            if (voice.playing && voice.clip->ready()) addVoice(voice, std::span(sum.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(sum[i], -32768.f, 32767.f)));
            frames[2 * (first + i)] = sample;
            frames[2 * (first + i) + 1] = sample;
        }
    }
}

}  // namespace vantoro
