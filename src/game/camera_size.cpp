#include "game/camera_size.h"

#include <algorithm>

#include "game/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace vantoro {

void CameraSize::onCreate() {
    cam = gameObject().getComponent<Camera>();
    if (cam) cam->orthographic = true;
}

void CameraSize::onLateUpdate() { fit(); }

void CameraSize::fit() {
    const GameObject* controllerObject = engine().find("GameController");
    const GameController* controller = controllerObject ? controllerObject->getComponent<GameController>() : nullptr;
    if (!cam || !controller) return;
    const auto columns = static_cast<float>(controller->numColumns);
    const auto rows = static_cast<float>(controller->numRows);
    const Size screen = engine().screenSize();
    const float w = static_cast<float>(std::max(screen.w, 1));
    const float h = static_cast<float>(std::max(screen.h, 1));
    const float centreX = (columns - 1) * 0.5f;
    const float z = gameObject().position().z;

    const float fullHeight = (rows + 2) * 0.5f;
    const float besideBoard = (2 * fullHeight * w / h - columns) * 0.5f;
    const float fullHeightPpu = h / (2 * fullHeight);
    roomBeside_ = w >= h && besideBoard >= sideRoom && besideBoard * fullHeightPpu >= sideControls * engine().uiScale();
    if (roomBeside_) {
        cam->orthographicSize = fullHeight;
        gameObject().setPosition({centreX, -(rows - 1) * 0.5f, z});
        return;
    }

    const float top = pointerRowTop + aboveRoom;
    const float bottom = -(rows - 1) - 0.5f - edgeRoom;
    const float worldWidth = columns + 2 * edgeRoom;
    const float areaHeight = std::max(h - bottomRoom * engine().uiScale(), 1.f);
    const float ppu = std::min(w / worldWidth, areaHeight / (top - bottom));
    cam->orthographicSize = h / (2 * ppu);
    // The board's middle at the middle of the area above the strip.
    const float middle = (top + bottom) * 0.5f;
    gameObject().setPosition({centreX, middle - (h - areaHeight) * 0.5f / ppu, z});
}

}  // namespace vantoro
