// The JSON snapshot that `dump` writes: what a test or QA needs to see of a running app.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vantoro {

class Engine;
class SandboxAdNetworks;

// `sandbox`, when the engine was handed the sandbox networks: their record, full-screen ad and banners go under
// "ads". On other ad networks there is no such record, and "ads" holds the ad engine's fields alone.
[[nodiscard]] nlohmann::json snapshot(Engine& engine, const SandboxAdNetworks* sandbox = nullptr);

}  // namespace vantoro
