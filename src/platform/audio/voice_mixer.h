// Mixes a few voices of mono clips into interleaved stereo 16-bit frames, each voice at a volume of its
// own. It owns no thread and no device: the SDL device calls it from its audio callback, under its lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace vantoro {

class VoiceMixer {
public:
    static constexpr std::size_t kVoices = 16;
    // What framesLeft() says while a voice loops.
    static constexpr std::size_t kForever = std::numeric_limits<std::size_t>::max();

    // A free voice starts the clip from its beginning; 0 when the clip is empty or every voice is busy.
    VoiceId start(const AudioClip& clip, float volume, bool loop);
    void setVolume(VoiceId voice, float volume);
    void stop(VoiceId voice);
    // A one-shot stops by itself at its end; a looped voice only when stopped.
    [[nodiscard]] bool isPlaying(VoiceId voice) const;
    // Frames still to mix before every voice has ended: 0 when none plays, kForever while one loops. A
    // clip not made yet counts whole.
    [[nodiscard]] std::size_t framesLeft() const;

    // Fills `frames` (left, right, left, ...: an even count) with the sum of the playing voices, each heard
    // alike on both sides, clipped to 16 bits. A voice whose clip is not ready yet keeps its place and starts
    // in the first mix after the clip is made.
    void mix(std::span<std::int16_t> frames);

private:
    struct Voice {
        AudioClip clip;  // kept after the voice ends, so the audio thread never frees one
        VoiceId id = 0;
        float volume = 0;
        bool loop = false;
        bool playing = false;
        std::size_t position = 0;
    };
    static constexpr std::size_t kBlock = 256;

    // The index of the playing voice with this id, or kVoices.
    [[nodiscard]] std::size_t indexOf(VoiceId voice) const;
    void addVoice(Voice& voice, std::span<float> sum);

    std::array<Voice, kVoices> voices_{};
    VoiceId nextId_ = 0;
    std::array<std::int16_t, kBlock> read_{};
};

// 0..1; anything else (NaN included) is brought into that range.
[[nodiscard]] float voiceVolume(float volume);

}  // namespace vantoro
