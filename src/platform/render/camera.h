// An orthographic camera: its object's position is the centre of the view, `orthographicSize` half
// its height in world units; the width follows from the screen's aspect ratio.
#pragma once

#include "platform/engine/component.h"
#include "platform/geometry.h"

namespace vantoro {

class Camera : public ComponentBase<Camera> {
public:
    bool orthographic = false;
    float orthographicSize = 5.f;
    Color background{12, 22, 48, 255};

    [[nodiscard]] Vec3 screenToWorld(Vec2 pixel) const;
    [[nodiscard]] Vec2 worldToScreen(Vec3 world) const;
    [[nodiscard]] float pixelsPerUnit() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace vantoro
