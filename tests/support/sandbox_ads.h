// The ad networks an engine under test has when the test names none of its own, as the app hands them
// over: the sandbox networks, by default with the built-in profile, polled by the engine once a frame.
#pragma once

#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/engine/engine.h"

namespace vantoro::test_support {

// `options` with `sandbox` as the engine's ad networks; `sandbox` must outlive the engine.
inline EngineOptions withSandboxAds(SandboxAdNetworks& sandbox, EngineOptions options) {
    sandbox.provideTo(options.services);
    return options;
}

}  // namespace vantoro::test_support
