// Fits the scene "game" around the board and the screen every frame, in the arrangement the screen's
// shape picks. On a screen on its side the controls and labels stand beside the board; held upright, the
// labels stand over and under the board and the controls in a bar along the bottom. Once the match has
// ended, the game-over prompt stands beside or under the board, so the winning line stays in sight. All
// of it keeps clear of the ad banner's strip at the bottom.
#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/geometry.h"

namespace vantoro {

class CameraSize;
class GameController;
class GameObject;
class UiButton;
class UiLabel;
class UiPanel;
class Widget;

class MatchLayout : public ComponentBase<MatchLayout> {
public:
    // Design pixels at the bottom of the screen kept free for the banner.
    static constexpr float bannerHeight = 50;
    // World units of frame around the outer cells.
    static constexpr float frameBorder = 0.18f;

    // What the game-over prompt holds, placed row by row.
    struct GameOverPrompt {
        UiPanel* panel = nullptr;
        UiLabel* title = nullptr;
        UiLabel* heading = nullptr;
        Widget* coinTotal = nullptr;     // none between two players
        Widget* rewardButton = nullptr;  // none between two players
        UiButton* viewBoard = nullptr;
        UiButton* playAgain = nullptr;
        UiButton* mainMenu = nullptr;
    };

    const GameController* controller = nullptr;
    GameObject* boardFrame = nullptr;
    GameObject* boardShadow = nullptr;
    GameObject* turnLabel = nullptr;
    GameObject* levelLabel = nullptr;
    // The hint's outcome, drawn by `hintLines` on one line or, where it is too wide, on two.
    GameObject* hintText = nullptr;
    std::array<GameObject*, 2> hintLines{};
    GameObject* scoreLabel = nullptr;  // the running score ("You 3 – 1 CPU")
    UiButton* menuButton = nullptr;
    UiButton* restartButton = nullptr;
    UiButton* hintButton = nullptr;
    UiButton* undoButton = nullptr;
    UiButton* viewResultButton = nullptr;
    GameOverPrompt gameOver;

protected:
    void onLateUpdate() override;

private:
    struct Frame;

    void fitBoard() const;
    void besideBoard(const Frame& f) const;
    void besideBoardAfterTheEnd(const Frame& f) const;
    void upright(const Frame& f) const;
    void uprightAfterTheEnd(const Frame& f) const;
    void placeHint(Vec2 centre, float fontDesign, float widthDesign, const Frame& f) const;
    void placeTurnMark(const Frame& f, bool beforeText, float font) const;
    [[nodiscard]] bool resultUp() const;
    [[nodiscard]] CameraSize* sizer() const;
};

}  // namespace vantoro
