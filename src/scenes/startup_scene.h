// The scene the app opens first: the persistent shell object (start-up sequence, consent prompt, exit
// prompt, analytics) over a calm branded backdrop that matches the splash view.
#pragma once

namespace vantoro {

class Engine;

void buildStartupScene(Engine& engine);

}  // namespace vantoro
