// The one reset of every class-wide (static) field of the game, the shell and the ads, back to the value
// it starts the process with; a test listener calls it before each test so one process can run many.
#pragma once

namespace vantoro {

void resetClassWideState();

}  // namespace vantoro
