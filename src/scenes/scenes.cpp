#include "scenes/scenes.h"

#include "platform/engine/engine.h"
#include "scenes/game_scene.h"
#include "scenes/title_screen.h"

namespace vantoro {

void registerScenes(Engine& engine) {
    engine.registerScene("game", buildGameScene);
    engine.registerScene("home", buildTitleScreen);
}

}  // namespace vantoro
