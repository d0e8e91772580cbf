#include "game/ui_cam.h"

#include "ads/core/ad_engine.h"
#include "game/game_controller.h"
#include "game/sound_controller.h"
#include "platform/engine/engine.h"

namespace vantoro {

namespace {

void playButtonSound() {
    if (SoundController::Static) SoundController::Static->btnSound();
}

}  // namespace

void UICam::onStart() {
    if (AdEngine::_instance) AdEngine::_instance->HideAds();
}

// The load happens once the handler has returned, so the steps after it still run.
void UICam::main_btn() {
    GameController::gameComplete = false;
    playButtonSound();
    engine().loadScene("home");
    if (AdEngine::_instance) AdEngine::_instance->UnHideAds();
}

void UICam::reset_btn() {
    if (AdEngine::_instance) AdEngine::_instance->HideAds();
    playButtonSound();
    // The flag is static, so replacing the scene's components does not clear it.
    GameController::gameComplete = false;
    engine().loadScene("game");
}

}  // namespace vantoro
