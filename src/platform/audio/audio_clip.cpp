#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace vantoro {

void SampledClip::read(std::size_t from, std::span<std::int16_t> out) const {
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(from), out.size(), out.begin());
}

// A synthesis that came out longer or shorter than announced is cut or padded to the length callers were
// told, so a voice never reads past the end.
void SampledClip::make() const {
    if (!synthesis_) return;
    samples_ = synthesis_();
    samples_.resize(frames());
}

}  // namespace vantoro
