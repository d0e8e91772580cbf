// Every scene of the game, registered by name with the engine.
#pragma once

namespace vantoro {

class Engine;

// Registers "startup" (consent and the persistent shell), "home" (the menu) and "game" (a match).
void registerScenes(Engine& engine);

}  // namespace vantoro
