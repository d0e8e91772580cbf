// A scene object: name, active flag, position in a parent-child hierarchy, layer, components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/geometry.h"

namespace vantoro {

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string name, std::uint64_t serial);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    // Creation order; also the paint order of widgets.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void setActive(bool active);
    [[nodiscard]] bool destroyed() const { return destroyed_; }

    int layer = 0;

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);

    [[nodiscard]] GameObject* parent() const { return parent_; }
    // Keeps the world position, as re-parenting a landed piece must not move it.
    void setParent(GameObject* parent);
    [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
    // "a/b/c": a path of child names below this object, active or not.
    [[nodiscard]] GameObject* findChild(std::string_view path) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> c);

    Engine* engine_;
    std::string name_;
    std::uint64_t serial_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool dying_ = false;
    bool keptAcrossLoads_ = false;
    Vec3 localPosition_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace vantoro
