// What the benchmarks share: the options of a headless engine stepped at 60 frames a second.
#pragma once

#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/engine/engine.h"

namespace vantoro::bench {

inline constexpr double kFrameTime = 1.0 / 60.0;

// With `ads` as the engine's ad networks, as the app has them.
inline EngineOptions headlessOptions(SandboxAdNetworks& ads) {
    EngineOptions o;
    o.seed = 1;
    o.fixedDeltaTime = kFrameTime;
    o.assetsDir = VANTORO_ASSETS;
    ads.provideTo(o.services);
    return o;
}

}  // namespace vantoro::bench
