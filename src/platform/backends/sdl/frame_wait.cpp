#include "platform/backends/sdl/frame_wait.h"

namespace vantoro {

FrameWait chooseFrameWait(const NextFrame& next, double pacedAt, bool idleAllowed) {
    // A request in flight is waited for at the pace, on its sockets, so its reply ends the wait at once.
    if (!idleAllowed || next.http || next.at <= pacedAt) return {FrameWait::Kind::Pace, pacedAt};
    return {FrameWait::Kind::Idle, next.at};
}

}  // namespace vantoro
