// Every scene of the game, registered by name with the engine.
#pragma once

namespace vantoro {

class Engine;

// Registers "game" (a match) and "home" (the title screen that leads into one).
void registerScenes(Engine& engine);

}  // namespace vantoro
