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
constexpr float kFigureStep = 82;
constexpr Vec2 kFigureBox{78, 30};

constexpr std::array<const char*, StatisticsPanel::kColumns> kColumnTitles = {"Played", "Won",    "Lost",
                                                                              "Drawn",  "Streak", "Best"};

float figureLeft(std::size_t column) { return kFirstFigureLeft + kFigureStep * static_cast<float>(column); }

void tableRow(Engine& engine, GameObject& face, StatisticsPanel& panel, std::string opponent, const std::string& title,
              float y) {
    label(engine, face, "stats_opponent", title, 19, palette::theme().ink, fromTopLeft(kOpponentLeft, y, kOpponentBox),
          Align::Start);
    StatisticsPanel::Row row{std::move(opponent), {}};
    for (std::size_t i = 0; i < row.cells.size(); ++i)
        row.cells[i] = &label(engine, face, "stats_" + row.opponent + "_" + std::to_string(i), "0", 19,
                              palette::theme().ink, fromTopLeft(figureLeft(i), y, kFigureBox));
    panel.rows.push_back(std::move(row));
}

GameObject& resetQuestion(Engine& engine, GameObject& page, const StatisticsPanel& panel) {
    const Card question = card(engine, "stats_reset_prompt", {460, 220}, {.parent = &page, .centre = {0, 0}});
    label(engine, question.face, "stats_reset_question", "Reset all statistics?", 28, palette::theme().ink,
          {{0.5f, 0}, {0, 74}, {420, 40}});
    menuButton(engine, question.face, panel, "stats_reset_yes", &StatisticsPanel::stats_reset_yes, "Reset",
               {palette::theme().pieceRed, palette::theme().buttonText, 22}, {{0.5f, 1}, {-100, -46}, {170, 52}});
    menuButton(engine, question.face, panel, "stats_reset_no", &StatisticsPanel::stats_reset_no, "Cancel", quietLook(),
               {{0.5f, 1}, {100, -46}, {170, 52}});
    question.root.setActive(false);
    return question.root;
}

}  // namespace

StatisticsPanel& statisticsPage(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_statistics", kPageSize, {.modal = false});
    auto& panel = page.root.addComponent<StatisticsPanel>();
    heading(engine, page.face, "stats_title", "Statistics");

    for (std::size_t i = 0; i < kColumnTitles.size(); ++i)
        label(engine, page.face, "stats_column", kColumnTitles[i], 16, palette::theme().softInk,
              fromTopLeft(figureLeft(i), kHeaderY, kFigureBox));
    sprite(engine, page.face, "stats_rule", palette::theme().quietButton, 1,
           fromTopLeft(kOpponentLeft, kHeaderY + 18, {figureLeft(kColumnTitles.size()) - kOpponentLeft, 2}));
    float y = kFirstRowY;
    for (const search::Level level : search::kLevels) {
        tableRow(engine, page.face, panel, std::string(search::levelKey(level)), std::string(search::levelTitle(level)),
                 y);
        y += kRowStep;
    }
    tableRow(engine, page.face, panel, "two_players", "Two players", y);

    menuButton(engine, page.face, panel, "stats_reset_btn", &StatisticsPanel::stats_reset_btn, "Reset", actionLook(),
               {{0.5f, 1}, {-110, -40}, {180, 50}});
    menuButton(engine, page.face, menu, "stats_back_btn", &home::back_btn, "Back", quietLook(),
               {{0.5f, 1}, {110, -40}, {180, 50}});
    panel.resetQuestion = &resetQuestion(engine, page.root, panel);
    return panel;
}

}  // namespace vantoro
