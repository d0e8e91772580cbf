/*
 * Sets the camera's size from the board's row count on each late update, so a changed count is
 * followed: 6 rows give (6 + 2) * 0.5 = 4. Without a camera or a GameController the size is left
 * alone.
 */
#include "game/camera_size.h"

#include "game/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace vantoro {

void CameraSize::onCreate() {
    cam = gameObject().getComponent<Camera>();
    if (cam) cam->orthographic = true;
}

void CameraSize::onLateUpdate() {
    const GameObject* controllerObject = engine().find("GameController");
    const GameController* controller = controllerObject ? controllerObject->getComponent<GameController>() : nullptr;
    if (!cam || !controller) return;
    cam->orthographicSize = static_cast<float>(controller->numRows + 2) * 0.5f;
}

}  // namespace vantoro
