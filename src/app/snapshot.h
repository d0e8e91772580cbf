// The JSON snapshot that `dump` writes: what a test or QA needs to see of a running app.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vantoro {

class Engine;

[[nodiscard]] nlohmann::json snapshot(Engine& engine);

}  // namespace vantoro
