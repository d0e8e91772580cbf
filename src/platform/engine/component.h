// Base of every behaviour attached to a scene object. The engine calls the steps below in one fixed
// order (see engine.h); a component overrides the ones it needs.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/task.h"
#include "platform/engine/task_scheduler.h"

namespace vantoro {

class CopiedObjects;
class Engine;
class GameObject;
class Gui;

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // A copy for `Engine::instantiate`; fields are copied as they stand.
    [[nodiscard]] virtual std::unique_ptr<Component> clone() const = 0;

    // Runs the task's first step now; the task ends with this component's object.
    TaskHandle startTask(Task task, std::string name = {});
    void stopTask(TaskHandle handle);
    void stopTask(std::string_view name);

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}

    // On a copy made by `Engine::instantiate`, once the whole copy exists and before it wakes: what the
    // copy refers to inside the copied tree becomes the copy's own.
    virtual void retarget(const CopiedObjects& /*copies*/) {}

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onGui(Gui& /*gui*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // onCreate has run
    bool live_ = false;     // onEnable ran and onDisable has not yet
    bool started_ = false;  // onStart has run
    bool destroyed_ = false;
};

// Supplies `clone` for a copyable component type; `Base` lets a family (renderers, widgets) share a base.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
public:
    using Base::Base;
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace vantoro
