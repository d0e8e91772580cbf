// A sphere collider around its object's position, on the object's layer, while the object is active.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class Collider : public ComponentBase<Collider> {
public:
    explicit Collider(float sphereRadius = 0.5f) : radius(sphereRadius) {}
    float radius;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace vantoro
