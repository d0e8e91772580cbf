// One run of the app: pick the backend, build the engine and its scenes, play until done.
#pragma once

#include "app/app_options.h"

namespace vantoro {

// The process exit code: 0 done, 1 could not run, 2 bad argument or script line, 3 failed expectation.
[[nodiscard]] int runApp(const AppOptions& options, double processStartSeconds);

}  // namespace vantoro
