#include "scenes/scenes.h"

#include "common/preferences.h"
#include "common/texts.h"
#include "platform/engine/engine.h"
#include "scenes/game_scene.h"
#include "scenes/home_scene.h"
#include "scenes/palette.h"
#include "scenes/startup_scene.h"

namespace vantoro {

namespace {

// Every scene builds in the stored theme and language, so a change shows from the next scene built.
template <void (*build)(Engine&)>
void inStoredLook(Engine& engine) {
    palette::useTheme(engine.settings().getString(preferences::kTheme));
    texts::useLanguage(engine.settings().getString(preferences::kLanguage));
    build(engine);
}

}  // namespace

void registerScenes(Engine& engine) {
    engine.registerScene("startup", inStoredLook<buildStartupScene>);
    engine.registerScene("home", inStoredLook<buildHomeScene>);
    engine.registerScene("game", inStoredLook<buildGameScene>);
}

}  // namespace vantoro
