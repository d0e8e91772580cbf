// The ad engine's state by field name, for the automation snapshot and QA. The device identifiers stay
// out: a snapshot is a file that gets attached to bug reports.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vantoro {

class AdEngine;

[[nodiscard]] nlohmann::json adEngineSnapshot(const AdEngine& engine);

}  // namespace vantoro
