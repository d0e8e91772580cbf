// What a control calls: one parameterless member function of one component, `bind(menu, &home::play_btn)`.
// A handler that does not exist, or one bound to a component of another class, does not compile.
#pragma once

#include <concepts>
#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace vantoro {

class Engine;

// Holds its component weakly, by the component's object and its place among that object's components: a
// component gone with its object is never called, and in a copy made by `Engine::instantiate` a binding
// into the copied tree calls the copy's component while one to a component outside it stays as it was.
class HandlerBinding {
public:
    // `target` is attached to its object.
    template <class Target, class Class>
    requires std::derived_from<Target, Class> && std::derived_from<Class, Component> HandlerBinding(
        const Target& target, void (Class::*handler)())
        : object_{target.gameObject().serial()},
          index_(indexOf(target)),
          handler_(static_cast<Handler>(handler)),
          takes_(&isA<Class>) {}

    // The bound component, or null once it has gone.
    [[nodiscard]] Component* target(const Engine& engine) const;
    // Calls the handler on `target`, the component `target(engine)` found.
    void call(Component& target) const;
    // For a copy made by `Engine::instantiate`: a target inside the copied tree becomes its copy.
    void retarget(const CopiedObjects& copies) { object_ = copies.copyOf(object_); }

    // Same component and same member function.
    friend bool operator==(const HandlerBinding& a, const HandlerBinding& b) {
        return a.object_ == b.object_ && a.index_ == b.index_ && a.handler_ == b.handler_;
    }

private:
    using Handler = void (Component::*)();

    template <class Class>
    static bool isA(const Component& c) {
        return dynamic_cast<const Class*>(&c) != nullptr;
    }
    static std::size_t indexOf(const Component& target);

    ObjectRef object_;
    std::size_t index_;
    Handler handler_;
    // Whether a component is of the class the handler belongs to, so it is never called on another.
    bool (*takes_)(const Component&);
};

template <class Target, class Class>
requires std::derived_from<Target, Class> && std::derived_from<Class, Component>
[[nodiscard]] HandlerBinding bind(const Target& target, void (Class::*handler)()) { return {target, handler}; }

}  // namespace vantoro
