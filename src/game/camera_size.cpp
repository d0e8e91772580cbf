/*
 * Derives the camera's size and position from the match's grid. The fit is worked out again in
 * every late update, so a change of the grid, the screen or `view` needs no notice. Cells lie one
 * unit apart, with the top left one at the origin and rows going down into negative y.
 */
#include "game/camera_size.h"

#include <algorithm>

#include "game/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace vantoro {

namespace {

const GameController* matchController(const Engine& engine) {
    const GameObject* object = engine.find("GameController");
    return object ? object->getComponent<GameController>() : nullptr;
}

}  // namespace

void CameraSize::onCreate() {
    cam = gameObject().getComponent<Camera>();
    if (cam) cam->orthographic = true;
}

void CameraSize::onLateUpdate() { fit(); }

float CameraSize::fullHeightPixelsPerUnit() const {
    const GameController* controller = matchController(engine());
    const float rows = controller ? static_cast<float>(controller->numRows) : 6;
    // With 6 rows a screen 720 pixels high gives 720 / 8 = 90.
    return static_cast<float>(std::max(engine().screenSize().h, 1)) / (rows + 2);
}

void CameraSize::fit() {
    const GameController* controller = matchController(engine());
    if (!cam || !controller) return;
    const auto columns = static_cast<float>(controller->numColumns);
    const auto rows = static_cast<float>(controller->numRows);
    if (view) {
        fitInto(*view, columns, rows);
        return;
    }
    // The size is half the visible height: 6 rows give 4, so y runs from 1.5 to -6.5 around the
    // middle at -2.5.
    cam->orthographicSize = (rows + 2) * 0.5f;
    gameObject().setPosition({(columns - 1) * 0.5f, -(rows - 1) * 0.5f, gameObject().position().z});
}

void CameraSize::fitInto(const BoardView& v, float columns, float rows) {
    const Size screen = engine().screenSize();
    const float w = static_cast<float>(std::max(screen.w, 1));
    const float h = static_cast<float>(std::max(screen.h, 1));
    const float top = v.above;
    const float bottom = -(rows - 1) - v.below;
    // The tighter of width and height decides: 7 columns in an area 760 wide allow 760 / 7.6 =
    // 100. The lower bounds of 1 keep the scale above zero for an empty area.
    float ppu = std::min(std::max(v.area.w, 1.f) / (columns + 2 * edgeRoom), std::max(v.area.h, 1.f) / (top - bottom));
    if (v.maxPixelsPerUnit > 0) ppu = std::min(ppu, v.maxPixelsPerUnit);
    cam->orthographicSize = h / (2 * ppu);
    // The board's middle at the middle of the area.
    const Vec2 middle = v.area.centre();
    // The camera moves against the area's offset: an area 200 pixels right of the screen's middle,
    // at 100 pixels per unit, puts the camera 2 units left of the board's middle. Screen y grows
    // downwards, hence the plus below.
    const float x = (columns - 1) * 0.5f - (middle.x - w / 2) / ppu;
    const float y = (top + bottom) * 0.5f + (middle.y - h / 2) / ppu;
    gameObject().setPosition({x, y, gameObject().position().z});
}

}  // namespace vantoro
