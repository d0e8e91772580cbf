// How the desktop loop waits after a frame, chosen from what the engine said it needs next: sleep to the
// next paced frame, or, when no frame is needed before a later time, wait for input until then.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace vantoro {

struct FrameWait {
    enum class Kind : std::uint8_t { Pace, Idle };
    Kind kind = Kind::Pace;
    // Pace: the paced frame's time; Idle: when to wake without input (NextFrame::kOnInput: never). On the
    // backend's clock, in seconds.
    double until = 0;
};

// `pacedAt` is when the next frame would run at the usual pace; `idleAllowed` is false when something
// other than input drives the loop (a frame count, a script), which waiting for input would stall.
[[nodiscard]] FrameWait chooseFrameWait(const NextFrame& next, double pacedAt, bool idleAllowed);

}  // namespace vantoro
