// The progress animation inside a loading prompt: a bar that fills and a percentage that counts up over
// 15 seconds, after which it hides the object it sits on, so a prompt nobody closes goes by itself.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/task.h"
#include "platform/engine/task_scheduler.h"

namespace vantoro {

class UiLabel;
class UiSprite;

class LoadingAd : public ComponentBase<LoadingAd> {
public:
    static constexpr float kRunSeconds = 15.0f;

    // The run of `loadAd` started last: the one that is stopped.
    TaskHandle LOAD_TASK = 0;
    UiSprite* loading = nullptr;
    UiLabel* PERCENTAGE = nullptr;

    // Starts another run without resetting the duration; for a binding in the scene.
    void Start1();
    [[nodiscard]] Task loadAd();

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float startTime = kRunSeconds;
};

}  // namespace vantoro
