// What the benchmarks share: the options of a headless engine stepped at 60 frames a second.
#pragma once

#include "platform/engine/engine.h"

namespace vantoro::bench {

inline constexpr double kFrameTime = 1.0 / 60.0;

inline EngineOptions headlessOptions() {
    EngineOptions o;
    o.seed = 1;
    o.fixedDeltaTime = kFrameTime;
    o.assetsDir = VANTORO_ASSETS;
    return o;
}

}  // namespace vantoro::bench
