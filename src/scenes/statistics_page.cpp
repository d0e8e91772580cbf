/*
 * Lays out the statistics card and hands its figure labels to a StatisticsPanel. The panel is
 * added to the card before the table, because each row stores pointers to its labels in panel.rows
 * and the reset buttons are bound to the panel. The figures written here are only starting zeros.
 * Everything on the page itself has a landscape place, then a compact and a portrait one, so
 * moving a column or row means changing three sets of constants. Portrait places pass through
 * upright, which lets them spread as TallCard stretches the card.
 */
#include "scenes/statistics_page.h"

#include <array>
#include <string>
#include <utility>

#include "game/search/levels.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/menu_style.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"
#include "scenes/tall_card.h"
#include "shell/home.h"
#include "shell/statistics_panel.h"

namespace vantoro {

namespace {

using namespace scene_builders;
using namespace menu_style;

constexpr Vec2 kPageSize{740, 410};
constexpr float kHeaderY = 96;
constexpr float kFirstRowY = 132;
constexpr float kRowStep = 34;
constexpr float kOpponentLeft = 36;
constexpr Vec2 kOpponentBox{180, 30};
constexpr float kFirstFigureLeft = 226;
// A step is 4 more than a figure's box, so neighbours never touch; the sixth box ends at 226 + 5 *
// 82 + 78 = 714, inside the 740 page.
constexpr float kFigureStep = 82;
constexpr Vec2 kFigureBox{78, 30};

// The page has no banner under it, so the compact and portrait ones take the whole screen's height.
// Compact: the landscape table, tighter.
constexpr Vec2 kCompactPage{624, 352};
constexpr float kCompactHeaderY = 70;
constexpr float kCompactFirstRowY = 104;
constexpr float kCompactRowStep = 30;
constexpr float kCompactOpponentLeft = 24;
constexpr Vec2 kCompactOpponentBox{150, 28};
constexpr float kCompactFirstFigureLeft = 184;
constexpr float kCompactFigureStep = 70;
constexpr Vec2 kCompactFigureBox{66, 28};
// Portrait: each opponent on two lines of three figures beside its name, under two lines of titles, so
// every figure keeps a readable size.
constexpr Vec2 kPortraitPage{352, 616};
constexpr float kPortraitHeaderY = 84;
constexpr float kPortraitLineStep = 22;
constexpr float kPortraitFirstRowY = 156;
// The two lines of a row take 44 of these 68, which leaves 24 clear before the next opponent.
constexpr float kPortraitRowStep = 68;
constexpr float kPortraitOpponentLeft = 16;
constexpr Vec2 kPortraitOpponentBox{124, 30};
constexpr float kPortraitFirstFigureLeft = 142;
// Equal to the box's width, so three figures fill 142 to 340 of the 352 page with no gaps between
// boxes.
constexpr float kPortraitFigureStep = 66;
constexpr Vec2 kPortraitFigureBox{66, kPortraitLineStep};
constexpr std::size_t kPortraitFiguresPerLine = 3;
// Control sizes for the smallest phones: 50 design pixels give 44 logical ones.
constexpr Vec2 kTallButton{150, 56};

// A place on the portrait page, spread down it as the page grows on a tall phone.
template <class W>
W& upright(W& widget, const Place& at, float fontSize = 0) {
    // The title's 40 of 616 becomes a share of the height, so on a card 770 high it stands at 50.
    // Places anchored at the foot, such as the buttons, pass through unchanged and keep their
    // distance from it.
    return inPortrait(widget, spreadDown(at, kPortraitPage.y), fontSize);
}

// Title i stands over cells[i] of each row, so the order here must match the order of the panel's
// cells. Too many titles fail to compile, but too few leave a null one.
constexpr std::array<const char*, StatisticsPanel::kColumns> kColumnTitles = {"Played", "Won",    "Lost",
                                                                              "Drawn",  "Streak", "Best"};

float figureLeft(std::size_t column) { return kFirstFigureLeft + kFigureStep * static_cast<float>(column); }

// Where figure `column` of a row whose middle is `y` stands in compact and in portrait.
Place compactFigure(std::size_t column, float y) {
    return fromTopLeft(kCompactFirstFigureLeft + kCompactFigureStep * static_cast<float>(column), y, kCompactFigureBox);
}
Place portraitFigure(std::size_t column, float y) {
    const std::size_t lineIndex = column / kPortraitFiguresPerLine;
    const auto line = static_cast<float>(lineIndex);
    const auto cell = static_cast<float>(column % kPortraitFiguresPerLine);
    return fromTopLeft(kPortraitFirstFigureLeft + kPortraitFigureStep * cell, y + kPortraitLineStep * (line - 0.5f),
                       kPortraitFigureBox);
}

// The row of `opponent` at `index` from the top.
void tableRow(Engine& engine, GameObject& face, StatisticsPanel& panel, std::string opponent, const std::string& title,
              int index) {
    const auto at = static_cast<float>(index);
    const float y = kFirstRowY + kRowStep * at;
    const float compactY = kCompactFirstRowY + kCompactRowStep * at;
    const float portraitY = kPortraitFirstRowY + kPortraitRowStep * at;
    UiLabel& name = label(engine, face, "stats_opponent", title, 19, palette::theme().ink,
                          fromTopLeft(kOpponentLeft, y, kOpponentBox), Align::Start);
    inCompact(name, fromTopLeft(kCompactOpponentLeft, compactY, kCompactOpponentBox), 16);
    upright(name, fromTopLeft(kPortraitOpponentLeft, portraitY, kPortraitOpponentBox), 16);
    // The key is moved into the row here, so the label names below read row.opponent; `opponent`
    // no longer holds it.
    StatisticsPanel::Row row{std::move(opponent), {}};
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        UiLabel& cell = label(engine, face, "stats_" + row.opponent + "_" + std::to_string(i), "0", 19,
                              palette::theme().ink, fromTopLeft(figureLeft(i), y, kFigureBox));
        inCompact(cell, compactFigure(i, compactY), 16);
        upright(cell, portraitFigure(i, portraitY), 17);
        row.cells[i] = &cell;
    }
    // Moved only after the loop, which still needs row.opponent for names such as
    // "stats_two_players_0".
    panel.rows.push_back(std::move(row));
}

void columnTitles(Engine& engine, GameObject& face) {
    for (std::size_t i = 0; i < kColumnTitles.size(); ++i) {
        UiLabel& title = label(engine, face, "stats_column", kColumnTitles[i], 16, palette::theme().softInk,
                               fromTopLeft(figureLeft(i), kHeaderY, kFigureBox));
        inCompact(title, compactFigure(i, kCompactHeaderY), 14);
        // portraitFigure centres its two lines on y, so half a step more puts the first line of
        // titles at 84 and the second at 106.
        upright(title, portraitFigure(i, kPortraitHeaderY + kPortraitLineStep / 2), 14);
    }
    // Ends where a seventh column would start: 226 + 6 * 82 = 718, so the rule is 682 wide.
    UiSprite& rule =
        sprite(engine, face, "stats_rule", palette::theme().quietButton, 1,
               fromTopLeft(kOpponentLeft, kHeaderY + 18, {figureLeft(kColumnTitles.size()) - kOpponentLeft, 2}));
    const float compactRight = kCompactFirstFigureLeft + kCompactFigureStep * static_cast<float>(kColumnTitles.size());
    inCompact(rule, fromTopLeft(kCompactOpponentLeft, kCompactHeaderY + 16, {compactRight - kCompactOpponentLeft, 2}));
    // Counts the three columns of one line, not all six titles, since portrait folds them onto two
    // lines.
    const float portraitRight =
        kPortraitFirstFigureLeft + kPortraitFigureStep * static_cast<float>(kPortraitFiguresPerLine);
    upright(rule, fromTopLeft(kPortraitOpponentLeft, kPortraitHeaderY + 2 * kPortraitLineStep + 4,
                              {portraitRight - kPortraitOpponentLeft, 2}));
}

// Built inactive under the page's root, and answered through the panel's own handlers. Its card
// has no TallCard, so its portrait places use plain inPortrait and keep their offsets.
GameObject& resetQuestion(Engine& engine, GameObject& page, const StatisticsPanel& panel) {
    const Card question = card(engine, "stats_reset_prompt", {460, 220}, {.parent = &page, .centre = {0, 0}});
    cardInPortrait(question, {336, 240}, {0, 0});
    UiLabel& text = label(engine, question.face, "stats_reset_question", "Reset all statistics?", 28,
                          palette::theme().ink, {{0.5f, 0}, {0, 74}, {420, 40}});
    inPortrait(text, {{0.5f, 0}, {0, 74}, {316, 40}}, 20);
    UiButton& yes =
        menuButton(engine, question.face, panel, "stats_reset_yes", &StatisticsPanel::stats_reset_yes, "Reset",
                   {palette::theme().pieceRed, palette::theme().buttonText, 22}, {{0.5f, 1}, {-100, -46}, {170, 52}});
    // Takes only the height of kTallButton: two buttons 146 wide with places 160 apart leave a gap
    // of 14 on the 336 card.
    inPortrait(yes, {{0.5f, 1}, {-80, -50}, {146, kTallButton.y}});
    UiButton& no = menuButton(engine, question.face, panel, "stats_reset_no", &StatisticsPanel::stats_reset_no,
                              "Cancel", quietLook(), {{0.5f, 1}, {100, -46}, {170, 52}});
    inPortrait(no, {{0.5f, 1}, {80, -50}, {146, kTallButton.y}});
    question.root.setActive(false);
    return question.root;
}

}  // namespace

StatisticsPanel& statisticsPage(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_statistics", kPageSize, {.modal = false});
    cardInCompact(page, kCompactPage, {0, 0});
    cardInPortrait(page, kPortraitPage, {0, 0});
    auto& tall = page.root.addComponent<TallCard>();
    tall.face = &page.face;
    // The same height that upright divides by, so at this least height each share gives back the
    // designed offset.
    tall.leastHeight = kPortraitPage.y;
    auto& panel = page.root.addComponent<StatisticsPanel>();
    UiLabel& title = heading(engine, page.face, "stats_title", "Statistics");
    inCompact(title, {{0.5f, 0}, {0, 30}, {400, 40}}, 26);
    upright(title, {{0.5f, 0}, {0, 40}, {300, 40}}, 28);

    columnTitles(engine, page.face);
    int index = 0;
    // A new level adds a row by itself, but the page's designed heights are fixed: it needs 34
    // more in landscape, 30 in compact and 68 in portrait above the buttons.
    for (const search::Level level : search::kLevels)
        tableRow(engine, page.face, panel, std::string(search::levelKey(level)), std::string(search::levelTitle(level)),
                 index++);
    // After the loop index equals the number of levels, which puts this row just below the last of
    // them.
    tableRow(engine, page.face, panel, "two_players", "Two players", index);

    UiButton& reset = menuButton(engine, page.face, panel, "stats_reset_btn", &StatisticsPanel::stats_reset_btn,
                                 "Reset", actionLook(), {{0.5f, 1}, {-110, -40}, {180, 50}});
    inCompact(reset, {{0.5f, 1}, {-110, -36}, {180, 50}});
    upright(reset, {{0.5f, 1}, {-84, -32}, kTallButton});
    // Bound to the home menu, not the panel, so `menu` handles leaving the page.
    UiButton& back = menuButton(engine, page.face, menu, "stats_back_btn", &home::back_btn, "Back", quietLook(),
                                {{0.5f, 1}, {110, -40}, {180, 50}});
    inCompact(back, {{0.5f, 1}, {110, -36}, {180, 50}});
    upright(back, {{0.5f, 1}, {84, -32}, kTallButton});
    panel.resetQuestion = &resetQuestion(engine, page.root, panel);
    return panel;
}

}  // namespace vantoro
