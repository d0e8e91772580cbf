#include "scenes/match_layout.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/texts.h"
#include "game/camera_size.h"
#include "game/game_controller.h"
#include "game/multiple_players.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"
#include "scenes/name_in_text.h"
#include "scenes/piece_marks.h"
#include "shell/home.h"

namespace vantoro {

namespace {

// Design pixels: a control or text keeps this far from the screen's edges, controls this far apart.
constexpr float kEdgeGap = 14;
constexpr float kControlGap = 10;
// Bottom corners and the bottom bar stand this many design pixels clear of the banner strip.
constexpr float kBannerGap = 10;
// The texts a player reads during a match are never smaller than this, in design pixels.
constexpr float kSmallestText = 14;

// Beside the board: a column of controls with `kControlsToBoard` design pixels of air to the frame.
constexpr Vec2 kLandscapeControl{140, 48};
constexpr Vec2 kCompactControl{112, 52};
constexpr float kControlsToBoard = 24;
// The darker edge a button draws under its face.
constexpr float kButtonLip = 3;
constexpr float kLandscapeCaption = 22;
constexpr float kCompactCaption = 20;
constexpr float kPhoneHint = 16;

// The longest turn text, a ten-character name and "'s turn", is about this many label heights wide.
constexpr float kLongestTurnText = 7.5f;
// Beside the board the turn label reads at most this large, in design pixels: the 800 x 480 picture's
// largest, a line of 0.42 cells at 60 pixels a cell.
constexpr float kLargestTurnText = 0.42f * 60 * 0.8f;
// World units of air a label keeps from whatever bounds its room, on each side.
constexpr float kLabelAir = 0.1f;
// The level and the score read smaller than the turn label.
constexpr float kSideLabelScale = 0.8f;
// A world label draws its font at this share of its line height.
constexpr float kFontShare = 0.8f;

// Upright: the texts over the board and the hint under it, in design pixels: font sizes and line heights.
constexpr float kUprightScore = 18;
constexpr float kUprightLevel = 16;
constexpr float kUprightTurn = 20;
constexpr float kUprightHint = kPhoneHint;
constexpr float kUprightScoreLine = 26;
constexpr float kUprightLevelLine = 22;
constexpr float kUprightTurnLine = 30;
constexpr float kUprightHintLine = 22;
constexpr float kUprightBar = 52;
constexpr float kUprightCaption = 18;
constexpr float kBelowBoardGap = 8;
constexpr float kBoardGap = 4;

// The game-over prompt beside the board (landscape, compact) and under it (upright).
constexpr float kPromptToBoard = 16;
constexpr float kLandscapePrompt = 300;
constexpr float kCompactPrompt = 270;
constexpr float kUprightPromptSide = 8;

// World units of the pointer row's top over the top row's centre, and of the frame with air past a cell.
constexpr float kPointerRowTop = CameraSize::pointerRowTop;
constexpr float kPastCell = 0.5f + CameraSize::edgeRoom;

static_assert(MatchLayout::frameBorder < CameraSize::edgeRoom, "the frame stays in view");

// A width, in font sizes, each character surely fits in the game's fonts (DejaVu Sans, with Droid Sans
// Fallback for Japanese and Korean): the layout cannot measure text, so it errs wide.
float textWidth(std::string_view text, float font) {
    static constexpr std::string_view kNarrow = " !'(),-./:;I[]`fijlrt|";
    static constexpr std::string_view kWide = "%@MWmw";
    float ems = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) == 0x80) continue;  // within a character
        if (c >= 0xE3)
            ems += 1.0f;  // kana, CJK, Hangul, full-width forms
        else if (c >= 0xC0)
            ems += 0.72f;  // accented Latin, Cyrillic, punctuation such as "–"
        else if (kNarrow.find(ch) != std::string_view::npos)
            ems += 0.36f;
        else if (kWide.find(ch) != std::string_view::npos)
            ems += 0.98f;
        else
            ems += c >= 'A' && c <= 'Z' ? 0.76f : 0.64f;
    }
    return ems * font;
}

// The largest text size from `largest` down to `smallest` at which `text` fits `width`.
float sizeToFit(std::string_view text, float width, float largest, float smallest = kSmallestText) {
    float size = largest;
    while (size > smallest && textWidth(text, size) > width) size -= 1;
    return size;
}

// A caption keeps some air to its button's edges.
float captionSize(std::string_view caption, float width, float largest) {
    constexpr float kAir = 16;
    return sizeToFit(caption, width - kAir, largest);
}

bool shown(const Widget* w) { return w && w->gameObject().activeSelf(); }

// A widget placed by its centre from the screen's top-left corner, in design pixels.
void atScreen(Widget* w, Vec2 centre, Vec2 size) {
    if (!w) return;
    w->anchor = {0, 0};
    w->offset = centre;
    w->size = size;
}

// Into a corner of the screen, `kEdgeGap` design pixels in from both edges; `down` moves it away from a
// top corner.
void toCorner(UiButton* b, Vec2 corner, Vec2 size, float caption, float down = 0) {
    if (!b) return;
    b->anchor = corner;
    b->size = size;
    const float x = size.x / 2 + kEdgeGap;
    b->offset = {corner.x == 0 ? x : -x, size.y / 2 + kEdgeGap + down};
    b->fontSize = captionSize(b->caption, size.x, caption);
}

// The text of the label a world object carries.
TextLabel* labelOf(GameObject* o) { return o ? o->getComponent<TextLabel>() : nullptr; }
const TextLabel* labelOf(const GameObject* o) { return o ? o->getComponent<TextLabel>() : nullptr; }

// A label at `at`, `size` high, drawn no wider than `width` world units, a long name in it shortened first.
void placeLabel(GameObject* label, Vec2 at, float size, float width) {
    if (!label) return;
    label->setPosition({at.x, at.y, label->position().z});
    auto* text = labelOf(label);
    if (!text) return;
    text->size = size;
    text->maxWidth = std::max(width, 0.f);
    text->shortenFirst = std::string(playerNameIn(text->text));
}

// The widest of the turn label's texts in this match, so the label keeps one size from turn to turn.
float widestTurnText(float font) {
    const std::vector<std::string> turns =
        home::isSinglePlayer ? std::vector<std::string>{texts::tr("CPU's turn"), texts::tr("Your's turn")}
                             : std::vector<std::string>{texts::tr("{}'s turn", {multiplePlayers::stringToEdit}),
                                                        texts::tr("{}'s turn", {multiplePlayers::stringToEdit2})};
    float widest = 0;
    for (const std::string& t : turns) widest = std::max(widest, textWidth(t, font));
    return widest;
}

// Where a hint too wide for one line breaks: after its colon, else at the space nearest the middle.
std::size_t breakAt(std::string_view text) {
    for (const std::string_view colon : {std::string_view(": "), std::string_view("\uFF1A")}) {
        const std::size_t at = text.find(colon);
        if (at != std::string_view::npos) return at + colon.size();
    }
    const std::size_t space = text.rfind(' ', text.size() / 2);
    return space == std::string_view::npos ? text.size() : space + 1;
}

// One row of the game-over prompt: up to two items side by side.
struct PromptItem {
    Widget* widget = nullptr;
    Vec2 size;
    float font = 0;  // a label's or a caption's largest size
};
struct PromptRow {
    std::array<PromptItem, 2> items;
    float height = 0;
};

// Leaves out what is not shown (the reward button until a video can be asked for) and rows left empty.
void dropHidden(std::vector<PromptRow>& rows) {
    for (PromptRow& r : rows) {
        if (r.items[1].widget && !r.items[1].widget->gameObject().activeSelf()) r.items[1] = {};
        if (r.items[0].widget && !r.items[0].widget->gameObject().activeSelf()) std::swap(r.items[0], r.items[1]);
        if (r.items[1].widget && !r.items[1].widget->gameObject().activeSelf()) r.items[1] = {};
    }
    std::erase_if(rows, [](const PromptRow& r) { return !r.items[0].widget; });
}

// The prompt's height for its rows, `gap` apart inside `pad` of margin.
float promptHeight(const std::vector<PromptRow>& rows, float gap, float pad) {
    float height = 2 * pad - gap;
    for (const PromptRow& r : rows) height += r.height + gap;
    return height;
}

// Drops the first row, the prompt's title, whose heading says the same, when `fits` says no.
void keepTitleIf(bool fits, std::vector<PromptRow>& rows, UiLabel* title) {
    if (title) title->gameObject().setActive(fits);
    if (!fits) rows.erase(rows.begin());
}

// The rows from the prompt's top, each centred across it, its items side by side.
void layRows(const std::vector<PromptRow>& rows, float gap, float pad) {
    float y = pad;
    for (const PromptRow& r : rows) {
        float across = -kControlGap;
        for (const PromptItem& item : r.items)
            if (item.widget) across += item.size.x + kControlGap;
        float x = -across / 2;
        for (const PromptItem& item : r.items) {
            if (!item.widget) continue;
            item.widget->anchor = {0.5f, 0};
            item.widget->offset = {x + item.size.x / 2, y + r.height / 2};
            item.widget->size = item.size;
            if (auto* b = dynamic_cast<UiButton*>(item.widget))
                b->fontSize = captionSize(b->caption, item.size.x, item.font);
            if (auto* l = dynamic_cast<UiLabel*>(item.widget)) {
                // A heading gives up a third of its size before a long name in it is shortened.
                l->fontSize = sizeToFit(l->text, item.size.x, item.font, std::max(item.font * 2 / 3, kSmallestText));
                l->maxWidth = item.size.x;
            }
            x += item.size.x + kControlGap;
        }
        y += r.height + gap;
    }
}

}  // namespace

// Design pixels and the screen they are laid out on, for one frame.
struct MatchLayout::Frame {
    Arrangement arrangement;
    float scale;  // screen pixels per design pixel
    Vec2 screen;  // in design pixels
    float bannerTop;
    const Camera* camera;

    [[nodiscard]] float ppu() const { return camera->pixelsPerUnit(); }
    [[nodiscard]] Vec3 world(Vec2 design) const { return camera->screenToWorld({design.x * scale, design.y * scale}); }
    // World units of a length in design pixels, and back.
    [[nodiscard]] float units(float design) const { return design * scale / ppu(); }
    [[nodiscard]] float design(float units) const { return units * ppu() / scale; }
    // The world line height that draws a font of `font` design pixels.
    [[nodiscard]] float lineFor(float font) const { return units(font) / kFontShare; }
    [[nodiscard]] Rect area(float x, float y, float w, float h) const {
        return {x * scale, y * scale, w * scale, h * scale};
    }
};

CameraSize* MatchLayout::sizer() const { return gameObject().getComponent<CameraSize>(); }

bool MatchLayout::resultUp() const { return shown(gameOver.panel); }

void MatchLayout::onLateUpdate() {
    const Camera* cam = engine().mainCamera();
    if (!controller || !cam || !sizer()) return;
    const float scale = engine().uiScale();
    const Size px = engine().screenSize();
    const Vec2 screen{static_cast<float>(px.w) / scale, static_cast<float>(px.h) / scale};
    const Frame f{engine().arrangement(), scale, screen, screen.y - bannerHeight, cam};
    if (gameOver.panel) {
        // The prompt stands clear of the board, which shows undimmed; it still takes every press.
        gameOver.panel->veil = Color{0, 0, 0, 0};
    }
    const bool upright = f.arrangement == Arrangement::Portrait;
    if (upright && resultUp())
        uprightAfterTheEnd(f);
    else if (upright)
        this->upright(f);
    else if (resultUp())
        besideBoardAfterTheEnd(f);
    else
        besideBoard(f);
    fitBoard();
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

// On its side: controls in the top corners, the turn label in the middle of the room left of the board
// with the level over it and the hint's outcome under it, the score in the middle of the room on the right.
// The board takes the full height where that leaves the controls their room, else it shrinks between them.
void MatchLayout::besideBoard(const Frame& f) const {
    const bool compact = f.arrangement == Arrangement::Compact;
    const Vec2 control = compact ? kCompactControl : kLandscapeControl;
    const float caption = compact ? kCompactCaption : kLandscapeCaption;
    const float sideColumn = kEdgeGap + control.x + kControlsToBoard;
    CameraSize& camera = *sizer();
    const auto columns = static_cast<float>(controller->numColumns);
    const float fullWidth = (columns + 2 * frameBorder) * camera.fullHeightPixelsPerUnit() / f.scale;
    if (f.screen.x - fullWidth >= 2 * sideColumn)
        camera.view.reset();
    else
        camera.view = BoardView{f.area(sideColumn, 0, f.screen.x - 2 * sideColumn, f.screen.y)};
    camera.fit();

    UiButton* topLeft = shown(viewResultButton) ? viewResultButton : menuButton;
    toCorner(topLeft, {0, 0}, control, caption);
    toCorner(restartButton, {1, 0}, control, caption);
    toCorner(undoButton, {0, 0}, control, caption, control.y + kControlGap);
    toCorner(hintButton, {1, 0}, control, caption, control.y + kControlGap);

    const float screenLeft = f.camera->screenToWorld({0, 0}).x;
    const float sideMargin = -0.5f - frameBorder - screenLeft;
    const float boardMiddle = -(static_cast<float>(controller->numRows) - 1) * 0.5f;
    const float x = screenLeft + sideMargin / 2;
    // Texts keep clear of the screen's edge and of the frame.
    const float room = sideMargin - 2 * f.units(kEdgeGap);
    const float smallest = f.lineFor(kSmallestText);
    // As large as the room beside the board allows, smaller where the texts ask, down to the smallest.
    const float marginSize = std::clamp(sideMargin / kLongestTurnText, smallest, f.lineFor(kLargestTurnText));
    const float roomDesign = f.design(room);
    const float turnFits = f.lineFor(roomDesign / std::max(widestTurnText(1), 1.f));
    const float size = std::clamp(turnFits, smallest, marginSize);
    const auto fits = [&](const GameObject* label, float largest) {
        const TextLabel* text = labelOf(label);
        const float ems = text ? textWidth(text->text, 1) : 0;
        return std::clamp(ems > 0 ? f.lineFor(roomDesign / ems) : largest, smallest, largest);
    };
    const float sideSize = std::max(size * kSideLabelScale, smallest);
    const float levelLift = 2.2f * size + (sideSize - size * kSideLabelScale) / 2;
    // Level with the board's middle, unless the level over it would reach the controls above.
    const float controlsBottom = f.world({0, kEdgeGap + 2 * control.y + kControlGap + kButtonLip + kBelowBoardGap}).y;
    const float turnY = std::min(boardMiddle, controlsBottom - levelLift - sideSize / 2);
    placeLabel(turnLabel, {x, turnY}, size, room);
    placeLabel(levelLabel, {x, turnY + levelLift}, fits(levelLabel, sideSize), room);
    const float rightX = columns - 1 - x;
    placeLabel(scoreLabel, {rightX, boardMiddle}, fits(scoreLabel, sideSize), room);
    placeTurnMark(f, false, 0);

    // The hint is read as a sentence: on a phone on its side a little larger than the smallest text.
    const float hintFont = std::max(f.design(sideSize) * kFontShare, compact ? kPhoneHint : kSmallestText);
    const float hintWidth = f.design(sideMargin) - 2 * kEdgeGap;
    const float hintTop = f.camera->worldToScreen({0, turnY - 1.6f * size, 0}).y / f.scale;
    placeHint({f.design(x - screenLeft), hintTop}, hintFont, hintWidth, f);
}

// On its side, once the match has ended: the board on the left, the prompt beside it on the right, the
// level and the score over the board in the row the pointer piece used.
void MatchLayout::besideBoardAfterTheEnd(const Frame& f) const {
    const bool compact = f.arrangement == Arrangement::Compact;
    const float width = compact ? kCompactPrompt : kLandscapePrompt;
    const float gap = compact ? kControlGap : 8.f;
    const float pad = compact ? 10.f : 14.f;
    const float buttonWidth = width - 2 * pad - 40;
    std::vector<PromptRow> rows;
    rows.push_back({{PromptItem{gameOver.heading, {width - 2 * pad, compact ? 36.f : 44.f}, compact ? 26.f : 34.f}},
                    compact ? 36.f : 44.f});
    if (gameOver.coinTotal) rows.push_back({{PromptItem{gameOver.coinTotal, {164, 44}}}, 44});
    if (gameOver.rewardButton) rows.push_back({{PromptItem{gameOver.rewardButton, {200, 50}}}, 50});
    const float viewHeight = compact ? 50.f : 48.f;
    rows.push_back({{PromptItem{gameOver.viewBoard, {buttonWidth, viewHeight}, 20}}, viewHeight});
    const float half = (width - 2 * pad - kControlGap) / 2;
    if (compact) {
        rows.push_back(
            {{PromptItem{gameOver.playAgain, {half, 50}, 18}, PromptItem{gameOver.mainMenu, {half, 50}, 18}}, 50});
    } else {
        rows.push_back({{PromptItem{gameOver.playAgain, {buttonWidth, 50}, 22}}, 50});
        rows.push_back({{PromptItem{gameOver.mainMenu, {buttonWidth, 50}, 22}}, 50});
    }
    dropHidden(rows);
    rows.insert(rows.begin(),
                {{PromptItem{gameOver.title, {width - 2 * pad, compact ? 20.f : 26.f}, compact ? 15.f : 20.f}},
                 compact ? 20.f : 26.f});
    keepTitleIf(promptHeight(rows, gap, pad) <= f.bannerTop - 2 * kBannerGap, rows, gameOver.title);
    const float height = promptHeight(rows, gap, pad);

    CameraSize& camera = *sizer();
    const auto columns = static_cast<float>(controller->numColumns);
    const float boardRoom = f.screen.x - 2 * kEdgeGap - kPromptToBoard - width;
    const float ppu =
        std::min(camera.fullHeightPixelsPerUnit(), boardRoom * f.scale / (columns + 2 * CameraSize::edgeRoom));
    const float boardWidth = (columns + 2 * CameraSize::edgeRoom) * ppu / f.scale;
    const float left = (f.screen.x - boardWidth - kPromptToBoard - width) / 2;
    camera.view = BoardView{f.area(left, 0, boardWidth, f.screen.y), kPointerRowTop, kPointerRowTop, ppu};
    camera.fit();

    const Vec2 centre{left + boardWidth + kPromptToBoard + width / 2, f.bannerTop / 2};
    atScreen(gameOver.panel, centre, {width, height});
    layRows(rows, gap, pad);

    const float rowY = (0.5f + frameBorder + kPointerRowTop) / 2;
    const float lineSize = f.lineFor(kSmallestText);
    const bool level = levelLabel && levelLabel->activeSelf();
    const float quarter = columns / 4;
    placeLabel(scoreLabel, {level ? columns - 1 - quarter + 0.5f : (columns - 1) / 2, rowY}, lineSize,
               level ? columns / 2 - 2 * kLabelAir : columns);
    placeLabel(levelLabel, {quarter - 0.5f, rowY}, lineSize, columns / 2 - 2 * kLabelAir);
}

// Upright: the score, the level and the turn over the board, the hint's outcome under it and the controls
// in a bar along the bottom, just above the banner strip; the board as wide as the screen, or as tall as
// the room between the texts leaves it, the whole group in the middle of the screen's height.
void MatchLayout::upright(const Frame& f) const {
    const bool level = levelLabel && levelLabel->activeSelf();
    const float over = kUprightScoreLine + (level ? kUprightLevelLine : 0) + kUprightTurnLine + kBoardGap;
    const float under = kBelowBoardGap + 2 * kUprightHintLine;
    const float barTop = f.bannerTop - kBannerGap - kUprightBar;
    const float room = barTop - kBelowBoardGap - kEdgeGap;
    CameraSize& camera = *sizer();
    const auto columns = static_cast<float>(controller->numColumns);
    const auto rows = static_cast<float>(controller->numRows);
    const float boardUnits = kPointerRowTop + rows - 1 + kPastCell;
    const float ppu = std::min(f.screen.x * f.scale / (columns + 2 * CameraSize::edgeRoom),
                               (room - over - under) * f.scale / boardUnits);
    const float boardHeight = boardUnits * ppu / f.scale;
    // The texts over the board and the board in the middle, the hint's room under it taken from the spare.
    const float spare = room - over - under - boardHeight;
    const float top = kEdgeGap + std::min(spare, (spare + under) / 2);
    camera.view = BoardView{f.area(0, top + over, f.screen.x, boardHeight), kPointerRowTop, kPastCell, ppu};
    camera.fit();

    // The bar: each control as wide as its caption asks, the row spread over the screen's width.
    std::vector<UiButton*> bar;
    for (UiButton* b : {shown(viewResultButton) ? viewResultButton : menuButton, restartButton, undoButton, hintButton})
        if (shown(b)) bar.push_back(b);
    const float barWidth = f.screen.x - 2 * kEdgeGap + 2;
    float caption = kUprightCaption;
    auto needed = [&](float size) {
        float sum = kControlGap * static_cast<float>(bar.size() - 1);
        for (const UiButton* b : bar) sum += std::max(textWidth(b->caption, size) + 16, 50.f);
        return sum;
    };
    while (!bar.empty() && caption > kSmallestText && needed(caption) > barWidth) caption -= 1;
    if (!bar.empty()) {
        const float controls = barWidth - kControlGap * static_cast<float>(bar.size() - 1);
        const float asked = needed(caption) - kControlGap * static_cast<float>(bar.size() - 1);
        // Spread over the row, or, where the captions' generous guess asks for more, each narrowed alike.
        const float extra = std::max(controls - asked, 0.f) / static_cast<float>(bar.size());
        const float narrow = std::min(controls / asked, 1.f);
        float x = (f.screen.x - barWidth) / 2;
        for (UiButton* b : bar) {
            const float w = std::max(textWidth(b->caption, caption) + 16, 50.f) * narrow + extra;
            atScreen(b, {x + w / 2, barTop + kUprightBar / 2}, {w, kUprightBar});
            b->fontSize = caption;
            x += w + kControlGap;
        }
    }

    const float middle = (columns - 1) * 0.5f;
    const float width = f.screen.x - 2 * kEdgeGap;
    float y = top + kUprightScoreLine / 2;
    placeLabel(scoreLabel, {middle, f.world({0, y}).y}, f.lineFor(kUprightScore), f.units(width));
    y += kUprightScoreLine / 2;
    if (level) {
        placeLabel(levelLabel, {middle, f.world({0, y + kUprightLevelLine / 2}).y}, f.lineFor(kUprightLevel),
                   f.units(width));
        y += kUprightLevelLine;
    }
    placeLabel(turnLabel, {middle, f.world({0, y + kUprightTurnLine / 2}).y}, f.lineFor(kUprightTurn), f.units(width));
    placeTurnMark(f, true, kUprightTurn);
    placeHint({f.screen.x / 2, top + over + boardHeight + kBelowBoardGap}, kUprightHint, width, f);
}

// Upright, once the match has ended: the score and the level over the board, the prompt under it; the
// board gives up the pointer row, and shrinks where the prompt needs more room still.
void MatchLayout::uprightAfterTheEnd(const Frame& f) const {
    const float width = f.screen.x - 2 * kUprightPromptSide;
    const float pad = 10;
    const float gap = kControlGap;
    const float inner = width - 2 * pad;
    const float half = (inner - kControlGap) / 2;
    std::vector<PromptRow> rows;
    rows.push_back({{PromptItem{gameOver.heading, {inner, 40}, 30}}, 40});
    if (gameOver.coinTotal)
        rows.push_back({{PromptItem{gameOver.coinTotal, {140, 48}}, PromptItem{gameOver.rewardButton, {176, 52}}}, 52});
    rows.push_back(
        {{PromptItem{gameOver.playAgain, {half, 52}, 20}, PromptItem{gameOver.mainMenu, {half, 52}, 20}}, 52});
    rows.push_back({{PromptItem{gameOver.viewBoard, {std::min(inner, 240.f), 50}, 20}}, 50});
    dropHidden(rows);
    rows.insert(rows.begin(), {{PromptItem{gameOver.title, {inner, 24}, 18}}, 24});
    const bool level = levelLabel && levelLabel->activeSelf();
    const float over = kUprightScoreLine + (level ? kUprightLevelLine : 0) + kBoardGap;
    const float bottom = f.bannerTop - kBannerGap;
    CameraSize& camera = *sizer();
    const auto columns = static_cast<float>(controller->numColumns);
    const float boardUnits = static_cast<float>(controller->numRows) - 1 + 2 * kPastCell;
    const float widthFit = f.screen.x * f.scale / (columns + 2 * CameraSize::edgeRoom);
    // The title goes first when the board would have to shrink for it.
    const float roomWithTitle = bottom - kEdgeGap - over - promptHeight(rows, gap, pad) - kBelowBoardGap;
    keepTitleIf(roomWithTitle * f.scale / boardUnits >= widthFit, rows, gameOver.title);
    const float height = promptHeight(rows, gap, pad);
    const float boardRoom = bottom - kEdgeGap - over - height - kBelowBoardGap;
    const float ppu = std::min(widthFit, boardRoom * f.scale / boardUnits);
    const float boardHeight = boardUnits * ppu / f.scale;
    const float top = kEdgeGap + (boardRoom - boardHeight) / 2;
    camera.view = BoardView{f.area(0, top + over, f.screen.x, boardHeight), kPastCell, kPastCell, ppu};
    camera.fit();

    const float promptTop = top + over + boardHeight + kBelowBoardGap;
    atScreen(gameOver.panel, {f.screen.x / 2, promptTop + height / 2}, {width, height});
    layRows(rows, gap, pad);

    const float middle = (columns - 1) * 0.5f;
    const float textRoom = f.screen.x - 2 * kEdgeGap;
    placeLabel(scoreLabel, {middle, f.world({0, top + kUprightScoreLine / 2}).y}, f.lineFor(kUprightScore),
               f.units(textRoom));
    placeLabel(levelLabel, {middle, f.world({0, top + kUprightScoreLine + kUprightLevelLine / 2}).y},
               f.lineFor(kUprightLevel), f.units(textRoom));
}

// The hint's outcome centred on `centre.x`, its first line's top at `centre.y` (design pixels), on one line
// where it fits `width` at `font`, else broken in two.
void MatchLayout::placeHint(Vec2 centre, float font, float width, const Frame& f) const {
    const TextLabel* whole = labelOf(hintText);
    if (!whole) return;
    const std::string_view text = whole->text;
    const bool oneLine = textWidth(text, font) <= width;
    const std::size_t cut = oneLine ? text.size() : breakAt(text);
    std::string_view first = text.substr(0, cut);
    // The break's space would push the first line off the middle.
    if (!oneLine && first.ends_with(' ')) first.remove_suffix(1);
    const std::array<std::string_view, 2> parts{first, text.substr(cut)};
    // Smaller rather than cut: the end of a hint ("wins in 12") is what it says.
    float size = font;
    for (const std::string_view part : parts) size = std::min(size, sizeToFit(part, width, font));
    const float step = size / kFontShare;
    for (std::size_t i = 0; i < 2; ++i) {
        TextLabel* line = labelOf(hintLines[i]);
        if (!line) continue;
        line->text = std::string(parts[i]);
        const Vec3 at = f.world({centre.x, centre.y + step * (static_cast<float>(i) + 0.5f)});
        placeLabel(hintLines[i], {at.x, at.y}, f.lineFor(size), f.units(width));
    }
}

// The piece of the side to move, where the marks are on: over the turn label beside the board, before
// its text on the line of its own an upright screen gives it. The label's room shrinks to leave it space.
void MatchLayout::placeTurnMark(const Frame& f, bool beforeText, float font) const {
    if (!turnLabel) return;
    GameObject* icon = nullptr;
    for (GameObject* child : turnLabel->children())
        if (child->getComponent<SideToMove>()) icon = child;
    auto* body = icon ? icon->getComponent<SpriteRenderer>() : nullptr;
    TextLabel* label = labelOf(turnLabel);
    if (!body || !label) return;
    const float line = label->size;
    const float d = line;
    body->size = {d, d};
    if (!beforeText) {
        icon->setLocalPosition({0, line * 1.2f, 0});
        return;
    }
    const float gap = line * 0.3f;
    label->maxWidth = std::max(label->maxWidth - 2 * (d + gap), 0.f);
    const float shownWidth = std::min(f.units(textWidth(label->text, font)), label->maxWidth);
    icon->setLocalPosition({-(shownWidth / 2 + gap + d / 2), 0, 0});
}

}  // namespace vantoro
