#include "scenes/match_layout.h"

#include <algorithm>

#include "game/camera_size.h"
#include "game/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"
#include "scenes/name_in_text.h"

namespace vantoro {

namespace {

constexpr float kEdgeGap = 14;
// The longest turn text, a ten-character name and "'s turn", is about this many label heights wide.
constexpr float kLongestTurnText = 7.5f;
// The longest hint, "Column 4: too early to tell", likewise.
constexpr float kLongestHintText = 12.5f;
// Below this much room beside the board the label and the controls go underneath it.
constexpr float kMinSideMargin = 1.5f;
// World units of air a label keeps from whatever bounds its room, on each side.
constexpr float kLabelAir = 0.1f;
// Design pixels a column of controls beside the board keeps clear of the frame.
constexpr float kControlsToBoard = 24;

static_assert(MatchLayout::frameBorder < CameraSize::edgeRoom, "the frame stays in view");

// Into a corner of the screen, `kEdgeGap` design pixels in from both edges; `raise` lifts a bottom corner.
void toCorner(Widget* w, Vec2 corner, float raise = 0) {
    if (!w) return;
    w->anchor = corner;
    const float x = w->size.x / 2 + kEdgeGap;
    const float y = w->size.y / 2 + kEdgeGap + raise;
    w->offset = {corner.x == 0 ? x : -x, corner.y == 0 ? y : -y};
}

float heightOf(const Widget* w) { return w ? w->size.y : 0; }
float widthOf(const Widget* w) { return w ? w->size.x : 0; }

// Bottom corners stand this many design pixels clear of the banner strip.
constexpr float kBannerGap = 10;
constexpr float kAboveBanner = MatchLayout::bannerHeight + kBannerGap - kEdgeGap;

// The level and the hint's outcome read smaller than the turn label, the hint being the longer text.
constexpr float kSideLabelScale = 0.8f;
// A control stacked on another in a corner stands this many design pixels further in.
constexpr float kStackGap = 10;

// Under the board: the two rows of controls and the gaps around them, in design pixels.
constexpr float kControlRow = 48;
constexpr float kStackedControls = kAboveBanner + kEdgeGap + 2 * kControlRow + kStackGap + kStackGap;
// Over the pointer row when stacked: the hint's outcome, and the level above it, in world units.
constexpr float kStackedLine = 0.28f;
constexpr float kHintOverPointerRow = 0.22f;
constexpr float kLevelOverPointerRow = 0.6f;
constexpr float kAboveBoard = kLevelOverPointerRow + kStackedLine / 2 + 0.1f;

// A label at `at`, `size` high, drawn no wider than `width` world units, a long name in it shortened first.
void placeLabel(GameObject* label, Vec2 at, float size, float width) {
    if (!label) return;
    label->setPosition({at.x, at.y, label->position().z});
    auto* text = label->getComponent<TextLabel>();
    if (!text) return;
    text->size = size;
    text->maxWidth = std::max(width, 0.f);
    text->shortenFirst = std::string(playerNameIn(text->text));
}

}  // namespace

void MatchLayout::onLateUpdate() {
    const Camera* cam = engine().mainCamera();
    auto* sizer = gameObject().getComponent<CameraSize>();
    if (!controller || !cam || !sizer) return;
    // The camera fits the board to what this layout needs around it, before anything is placed.
    sizer->sideRoom = frameBorder + kMinSideMargin;
    sizer->sideControls =
        kEdgeGap + std::max({widthOf(menuButton), widthOf(undoButton), widthOf(restartButton), widthOf(hintButton)}) +
        kControlsToBoard;
    sizer->aboveRoom = kAboveBoard;
    sizer->bottomRoom = kStackedControls;
    sizer->fit();
    fitBoard();
    const float screenLeft = cam->screenToWorld({0, 0}).x;
    const float sideMargin = -0.5f - frameBorder - screenLeft;
    if (sizer->roomBeside())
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

// Landscape: controls in the top corners, the turn label in the middle of the room left of the board with
// the level over it and the hint's outcome under it, the score in the middle of the room on the right.
void MatchLayout::beside(float screenLeft, float sideMargin) const {
    toCorner(menuButton, {0, 0});
    toCorner(restartButton, {1, 0});
    if (hintButton && restartButton) toCorner(hintButton, {1, 0}, restartButton->size.y + kStackGap);
    if (undoButton && menuButton) toCorner(undoButton, {0, 0}, menuButton->size.y + kStackGap);
    const float boardMiddle = -(static_cast<float>(controller->numRows) - 1) * 0.5f;
    const float x = screenLeft + sideMargin / 2;
    const float room = sideMargin - 2 * kLabelAir;
    const float size = std::clamp(sideMargin / kLongestTurnText, 0.2f, 0.42f);
    placeLabel(turnLabel, {x, boardMiddle}, size, room);
    placeLabel(levelLabel, {x, boardMiddle + 2.2f * size}, size * kSideLabelScale, room);
    placeLabel(hintText, {x, boardMiddle - 2.2f * size}, std::min(size * kSideLabelScale, room / kLongestHintText),
               room);
    const float rightX = static_cast<float>(controller->numColumns) - 1 - x;
    placeLabel(scoreLabel, {rightX, boardMiddle}, size * kSideLabelScale, room);
}

// Portrait, square or narrow: two rows of controls in the bottom corners just above the banner strip, the
// turn label between the lower two and the score between the upper two; the level and the hint's outcome
// over the pointer row, in the room the camera keeps there.
void MatchLayout::below() const {
    toCorner(menuButton, {0, 1}, kAboveBanner);
    toCorner(restartButton, {1, 1}, kAboveBanner);
    toCorner(undoButton, {0, 1}, kAboveBanner + heightOf(menuButton) + kStackGap);
    toCorner(hintButton, {1, 1}, kAboveBanner + heightOf(restartButton) + kStackGap);
    const Camera& cam = *engine().mainCamera();
    const float middle = (static_cast<float>(controller->numColumns) - 1) * 0.5f;
    const float ppu = cam.pixelsPerUnit();
    // A label between two controls: as tall as the lower of them allows, as wide as the gap between them.
    auto between = [&](GameObject* label, const Widget* left, const Widget* right, float rowFromBottom) {
        if (!label) return;
        const float s = engine().uiScale();
        const float screenW = static_cast<float>(engine().screenSize().w);
        const float leftEdge = left ? left->screenRect().x + left->screenRect().w : kEdgeGap * s;
        const float rightEdge = right ? right->screenRect().x : screenW - kEdgeGap * s;
        const float rowY = static_cast<float>(engine().screenSize().h) - rowFromBottom * s;
        const float gap = (rightEdge - leftEdge) / ppu;
        const float size = std::min(std::clamp(gap / kLongestTurnText, 0.2f, 0.36f), 0.9f * kControlRow * s / ppu);
        placeLabel(label, {middle, cam.screenToWorld({0, rowY}).y}, size, gap - 2 * kLabelAir);
    };
    const float lowerRow = kAboveBanner + kEdgeGap + kControlRow / 2;
    between(turnLabel, menuButton, restartButton, lowerRow);
    between(scoreLabel, undoButton, hintButton, lowerRow + kControlRow + kStackGap);
    const float width = cam.screenToWorld({static_cast<float>(engine().screenSize().w), 0}).x -
                        cam.screenToWorld({0, 0}).x - 2 * kLabelAir;
    const float lineSize = std::min(kStackedLine, width / kLongestHintText);
    placeLabel(levelLabel, {middle, CameraSize::pointerRowTop + kLevelOverPointerRow}, lineSize, width);
    placeLabel(hintText, {middle, CameraSize::pointerRowTop + kHintOverPointerRow}, lineSize, width);
}

}  // namespace vantoro
