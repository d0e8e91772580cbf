/*
 * Keeps an object's place in the parent-child tree and its effective active state. Positions are
 * stored relative to the parent and summed up the chain on reading, so moving a parent carries its
 * children along. The engine is told only when the effective state changes or a component is
 * attached.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"

namespace vantoro {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t serial)
    : engine_(&engine), name_(std::move(name)), serial_(serial) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !destroyed_;
}

// Switching on a child under an inactive parent stores the flag but leaves the effective state
// false, so the engine hears nothing.
void GameObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        engine_->activate(*this);
    else
        engine_->deactivate(*this);
}

Vec3 GameObject::position() const { return parent_ ? parent_->position() + localPosition_ : localPosition_; }

// With the parent at x 10, a world x of 12 is stored as 2.
void GameObject::setPosition(Vec3 world) { localPosition_ = parent_ ? world - parent_->position() : world; }

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, because position() depends on the current parent.
    const Vec3 world = position();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    setPosition(world);
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* c : at->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path gives null, not this object.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner is set and the component listed before the engine is told, so both are in place
    // during that call.
    ref.owner_ = this;
    components_.push_back(std::move(c));
    engine_->componentAttached(*this, ref);
}

}  // namespace vantoro
