/*
 * Steps the engine until its own frame count reaches the limit or it is asked to quit.
 */
#include "platform/backends/headless/fixed_clock_driver.h"

#include "platform/engine/engine.h"

namespace vantoro {

int FixedClockDriver::run() {
    while (engine_.frameCount() < frameLimit_ && !engine_.quitRequested()) engine_.step();
    return 0;
}

}  // namespace vantoro
