// Fits the orthographic camera to the board. The full-height fit (every row, the pointer row above and a
// one-unit margin below, the board in the middle) stands wherever a landscape screen leaves `sideRoom`
// world units and `sideControls` design pixels beside the outer cells for the controls. Elsewhere (portrait, square,
// narrow) the controls stack under the board, so the board with its frame, the pointer row and `aboveRoom` world units
// over it fill the screen's width, or its height above the strip of `bottomRoom` design pixels, whichever runs out
// first.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class Camera;
class GameController;

class CameraSize : public ComponentBase<CameraSize> {
public:
    float sideRoom = 0;
    float sideControls = 0;
    float aboveRoom = 0;
    float bottomRoom = 0;
    // World units kept in view left and right of the outer cells and under the bottom row when stacked:
    // room for the frame around the cells and a little air.
    static constexpr float edgeRoom = 0.3f;
    // The top edge of the pointer row, a row over the top row's centre at 0: the top of the full-height fit.
    static constexpr float pointerRowTop = 1.5f;

    // Whether the last fit left the side room (the full-height fit).
    [[nodiscard]] bool roomBeside() const { return roomBeside_; }
    void fit();

protected:
    void onCreate() override;
    void onLateUpdate() override;

private:
    Camera* cam = nullptr;
    bool roomBeside_ = true;
};

}  // namespace vantoro
