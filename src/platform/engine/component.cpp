/*
 * Passes a component's requests on to the engine, which it reaches through its owning object.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"

namespace vantoro {

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Without an owner there is no engine to reach, so only the flag changes.
    if (owner_) engine().componentEnabledChanged(*this);
}

TaskHandle Component::startTask(Task task, std::string name) {
    return engine().tasks().start(std::move(task), this, std::move(name));
}

void Component::stopTask(TaskHandle handle) { engine().tasks().stop(handle); }

void Component::stopTask(std::string_view name) { engine().tasks().stopNamed(this, name); }

}  // namespace vantoro
