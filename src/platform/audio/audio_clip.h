// A sound held in memory as 16-bit mono PCM; clips are shared, never copied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantoro {

struct AudioClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    [[nodiscard]] float duration() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.f;
    }
};

using AudioClip = std::shared_ptr<const AudioClipData>;

}  // namespace vantoro
