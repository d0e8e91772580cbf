#include "scenes/match_layout.h"

#include <algorithm>

#include "game/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"

namespace vantoro {

namespace {

constexpr float kEdgeGap = 14;
// The longest turn text, a ten-character name and "'s turn", is about this many label heights wide.
constexpr float kLongestTurnText = 7.5f;
// The longest hint, "Column 4: too early to tell", likewise.
constexpr float kLongestHintText = 12.5f;
// Below this much room beside the board the label and the controls go underneath it.
constexpr float kMinSideMargin = 1.5f;

// Into a corner of the screen, `kEdgeGap` design pixels in from both edges; `raise` lifts a bottom corner.
void toCorner(Widget* w, Vec2 corner, float raise = 0) {
    if (!w) return;
    w->anchor = corner;
    const float x = w->size.x / 2 + kEdgeGap;
    const float y = w->size.y / 2 + kEdgeGap + raise;
    w->offset = {corner.x == 0 ? x : -x, corner.y == 0 ? y : -y};
}

// Bottom corners stand this many design pixels clear of the banner strip.
constexpr float kBannerGap = 10;
constexpr float kAboveBanner = MatchLayout::bannerHeight + kBannerGap - kEdgeGap;

void setLabelSize(GameObject* label, float size) {
    if (auto* text = label ? label->getComponent<TextLabel>() : nullptr) text->size = size;
}

// The level and the hint's outcome read smaller than the turn label, the hint being the longer text.
constexpr float kSideLabelScale = 0.8f;
// A control stacked on another in a corner stands this many design pixels further in.
constexpr float kStackGap = 10;

void placeLabel(GameObject* label, Vec2 at, float size) {
    if (!label) return;
    label->setPosition({at.x, at.y, label->position().z});
    setLabelSize(label, size);
}

}  // namespace

void MatchLayout::onLateUpdate() {
    const Camera* cam = engine().mainCamera();
    if (!controller || !cam) return;
    fitBoard();
    const float screenLeft = cam->screenToWorld({0, 0}).x;
    const float sideMargin = -0.5f - frameBorder - screenLeft;
    const Size screen = engine().screenSize();
    if (screen.w >= screen.h && sideMargin >= kMinSideMargin)
        beside(screenLeft, sideMargin);
    else
        below();
}

void MatchLayout::fitBoard() const {
    const auto columns = static_cast<float>(controller->numColumns);
    const auto rows = static_cast<float>(controller->numRows);
    const Vec2 size{columns + 2 * frameBorder, rows + 2 * frameBorder};
    const Vec3 centre{(columns - 1) * 0.5f, -(rows - 1) * 0.5f, 2};
    auto fit = [&](GameObject* o, Vec3 at) {
        if (!o) return;
        o->setPosition(at);
        if (auto* sprite = o->getComponent<SpriteRenderer>()) sprite->size = size;
    };
    fit(boardFrame, centre);
    fit(boardShadow, centre + Vec3{0.06f, -0.14f, 1});
}

// Landscape: controls in the top corners, the turn label in the middle of the room left of the board.
void MatchLayout::beside(float screenLeft, float sideMargin) const {
    toCorner(menuButton, {0, 0});
    toCorner(restartButton, {1, 0});
    if (hintButton && restartButton) toCorner(hintButton, {1, 0}, restartButton->size.y + kStackGap);
    const float boardMiddle = -(static_cast<float>(controller->numRows) - 1) * 0.5f;
    const float x = screenLeft + sideMargin / 2;
    const float size = std::clamp(sideMargin / kLongestTurnText, 0.2f, 0.42f);
    placeLabel(turnLabel, {x, boardMiddle}, size);
    placeLabel(levelLabel, {x, boardMiddle + 2.2f * size}, size * kSideLabelScale);
    placeLabel(hintText, {x, boardMiddle - 2.2f * size}, size * kSideLabelScale);
}

// Portrait or narrow: controls in the bottom corners just above the banner strip, the label between them.
void MatchLayout::below() const {
    toCorner(menuButton, {0, 1}, kAboveBanner);
    toCorner(restartButton, {1, 1}, kAboveBanner);
    if (!turnLabel || !menuButton || !restartButton) return;
    if (hintButton) toCorner(hintButton, {1, 1}, kAboveBanner + restartButton->size.y + kStackGap);
    const Camera& cam = *engine().mainCamera();
    const Rect left = menuButton->screenRect();
    const Rect right = restartButton->screenRect();
    const float rowY = left.centre().y;
    const float gapPixels = right.x - (left.x + left.w);
    const float gap = gapPixels / cam.pixelsPerUnit();
    const float middle = (static_cast<float>(controller->numColumns) - 1) * 0.5f;
    const float size = std::clamp(gap / kLongestTurnText, 0.2f, 0.36f);
    placeLabel(turnLabel, {middle, cam.screenToWorld({0, rowY}).y}, size);
    // The level and the hint's outcome at the top of the screen, where a tall screen has room above the
    // board, in the width the screen gives them.
    const float top = cam.screenToWorld({0, 0}).y;
    const float width =
        cam.screenToWorld({static_cast<float>(engine().screenSize().w), 0}).x - cam.screenToWorld({0, 0}).x;
    const float lineSize = std::min(size * kSideLabelScale, width / kLongestHintText);
    placeLabel(levelLabel, {middle, top - lineSize}, lineSize);
    placeLabel(hintText, {middle, top - 2.4f * lineSize}, lineSize);
}

}  // namespace vantoro
