#include "platform/engine/frame_driver.h"

#include "platform/engine/engine.h"

namespace vantoro {

int PacedFrameDriver::run() {
    while (engine_.frameCount() < frameLimit_ && !engine_.quitRequested()) {
        const NextFrame next = engine_.frame();
        // A frame that took the quit ends the run at once, without waiting out its pace.
        if (!engine_.quitRequested()) backend_.waitForNextFrame(next);
    }
    return 0;
}

}  // namespace vantoro
