/*
 * Hides the control on enable and reveals it from a task that onDisable stops, so no wait outlives
 * its showing.
 */
#include "ads/prompts/delayed_close.h"

#include "platform/engine/game_object.h"

namespace vantoro {

void DelayedClose::onEnable() {
    if (control) control->setActive(false);
    task_ = startTask(reveal(), "reveal");
}

void DelayedClose::onDisable() { stopTask(task_); }

Task DelayedClose::reveal() {
    co_await waitSeconds(kDelaySeconds);
    if (control) control->setActive(true);
}

}  // namespace vantoro
