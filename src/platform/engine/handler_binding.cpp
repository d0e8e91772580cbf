/*
 * Finds a bound component again by its index in its object's component list, checking its class
 * before the handler runs.
 */
#include "platform/engine/handler_binding.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace vantoro {

std::size_t HandlerBinding::indexOf(const Component& target) {
    const auto& components = target.gameObject().components();
    const auto at = std::find_if(components.begin(), components.end(),
                                 [&](const std::unique_ptr<Component>& c) { return c.get() == &target; });
    // A target not in the list gives the list's size, which target() answers with null unless the
    // list has grown.
    return static_cast<std::size_t>(at - components.begin());
}

Component* HandlerBinding::target(const Engine& engine) const {
    const GameObject* object = engine.resolve(object_);
    if (!object || index_ >= object->components().size()) return nullptr;
    Component& c = *object->components()[index_];
    return takes_(c) ? &c : nullptr;
}

void HandlerBinding::call(Component& target) const {
    // The handler is stored cast to a Component member pointer, so calling it on an object without
    // its class would be undefined behaviour.
    if (takes_(target)) (target.*handler_)();
}

}  // namespace vantoro
