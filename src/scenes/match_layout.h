// Fits the scene "game" around the board and the screen every frame: the frame behind the cells, the
// turn label with the level above it and the hint's outcome below, and the in-game controls, which stay
// clear of the ad banner's strip at the bottom.
#pragma once

#include "platform/engine/component.h"

namespace vantoro {

class GameController;
class GameObject;
class Widget;

class MatchLayout : public ComponentBase<MatchLayout> {
public:
    // Design pixels at the bottom of the screen kept free for the banner.
    static constexpr float bannerHeight = 50;
    // World units of frame around the outer cells.
    static constexpr float frameBorder = 0.18f;

    const GameController* controller = nullptr;
    GameObject* boardFrame = nullptr;
    GameObject* boardShadow = nullptr;
    GameObject* turnLabel = nullptr;
    GameObject* levelLabel = nullptr;
    GameObject* hintText = nullptr;
    GameObject* scoreLabel = nullptr;  // the running score ("You 3 – 1 CPU")
    Widget* menuButton = nullptr;
    Widget* restartButton = nullptr;
    Widget* hintButton = nullptr;
    Widget* undoButton = nullptr;

protected:
    void onLateUpdate() override;

private:
    void fitBoard() const;
    void beside(float screenLeft, float sideMargin) const;
    void below() const;
};

}  // namespace vantoro
