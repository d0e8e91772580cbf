#include "ads/prompts/loading_ad.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"

namespace vantoro {

void LoadingAd::onEnable() {
    startTime = kRunSeconds;
    LOAD_TASK = startTask(loadAd(), "loadAd");
}

void LoadingAd::onDisable() { stopTask(LOAD_TASK); }

void LoadingAd::onDestroy() { stopTask(LOAD_TASK); }

void LoadingAd::Start1() { LOAD_TASK = startTask(loadAd(), "loadAd"); }

Task LoadingAd::loadAd() {
    // The time is checked before this frame's is added, so a long last frame can show a little over 100%.
    float elapsed = 0;
    while (elapsed < startTime) {
        elapsed += engine().deltaTime();
        const float percent = elapsed * 100 / startTime;
        if (loading) loading->fillAmount = percent / 100;
        if (PERCENTAGE) PERCENTAGE->text = std::to_string(static_cast<int>(percent)) + "%";
        co_await nextFrame();
    }
    gameObject().setActive(false);
    stopTask(LOAD_TASK);
}

}  // namespace vantoro
