// Fits the orthographic camera to the board. By default the full-height fit: every row, the pointer row
// above and a one-unit margin below, the board in the middle of the screen. A layout that needs the board
// elsewhere (under labels on an upright screen, beside the game-over prompt) gives a `BoardView`: the
// board then fills that part of the screen as far as its width or height allows.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/geometry.h"

namespace vantoro {

class Camera;

// The part of the screen (in screen pixels) the board is fitted into, and the world units kept in view
// above the top row's centre and below the bottom row's centre.
struct BoardView {
    Rect area;
    float above = 1.5f;
    float below = 1.5f;
    // Screen pixels per world unit the board may take at most (0: no limit).
    float maxPixelsPerUnit = 0;
};

class CameraSize : public ComponentBase<CameraSize> {
public:
    // World units kept in view left and right of the outer cells: room for the frame and a little air.
    static constexpr float edgeRoom = 0.3f;
    // The top edge of the pointer row, a row over the top row's centre at 0: the top of the full-height fit.
    static constexpr float pointerRowTop = 1.5f;

    std::optional<BoardView> view;

    void fit();
    // Screen pixels per world unit of the full-height fit on this screen.
    [[nodiscard]] float fullHeightPixelsPerUnit() const;

protected:
    void onCreate() override;
    void onLateUpdate() override;

private:
    void fitInto(const BoardView& v, float columns, float rows);

    Camera* cam = nullptr;
};

}  // namespace vantoro
