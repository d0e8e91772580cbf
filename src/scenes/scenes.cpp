/*
 * Gives the engine a builder function for each scene name; code that loads a scene must use these
 * exact strings.
 */
#include "scenes/scenes.h"

#include "platform/engine/engine.h"
#include "scenes/game_scene.h"
#include "scenes/home_scene.h"
#include "scenes/startup_scene.h"

namespace vantoro {

void registerScenes(Engine& engine) {
    engine.registerScene("startup", buildStartupScene);
    engine.registerScene("home", buildHomeScene);
    engine.registerScene("game", buildGameScene);
}

}  // namespace vantoro
