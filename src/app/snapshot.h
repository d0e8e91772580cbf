// The JSON snapshot that `dump` writes: what a test or QA needs to see of a running app.
#pragma once

#include <nlohmann/json.hpp>

namespace vantoro {

class Engine;
class SandboxAdNetworks;

// `ads` are the sandbox networks the engine was handed: their record, full-screen ad and banners go under "ads".
[[nodiscard]] nlohmann::json snapshot(Engine& engine, const SandboxAdNetworks& ads);

}  // namespace vantoro
