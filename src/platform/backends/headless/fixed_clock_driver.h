// The headless loop: frames back to back on the fixed clock, as fast as the machine runs them. Nothing
// waits for time to pass, so a run is the same run however fast the machine is.
#pragma once

#include <cstdint>

#include "platform/engine/frame_driver.h"

namespace vantoro {

class FixedClockDriver final : public FrameDriver {
public:
    // Stops once the engine has run `frameLimit` frames in all, or earlier when the app quits.
    FixedClockDriver(Engine& engine, std::uint64_t frameLimit) : engine_(engine), frameLimit_(frameLimit) {}

    int run() override;

private:
    Engine& engine_;
    std::uint64_t frameLimit_;
};

}  // namespace vantoro
