// Holds a loading prompt's close control back for the prompt's first seconds: most ads arrive by then, so a
// stray tap rarely dismisses a prompt that was about to close, and a prompt that nothing will close still
// lets the player go soon. Each showing of the prompt starts the wait again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/task.h"
#include "platform/engine/task_scheduler.h"

namespace vantoro {

class GameObject;

class DelayedClose : public ComponentBase<DelayedClose> {
public:
    static constexpr double kDelaySeconds = 3.0;

    GameObject* control = nullptr;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    [[nodiscard]] Task reveal();

    TaskHandle task_ = 0;
};

}  // namespace vantoro
