// The players page: the device's level and the choice of one or two players.
#include <array>
#include <string>

#include "game/level_picker.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/home_pages.h"
#include "scenes/menu_style.h"
#include "scenes/palette.h"
#include "shell/home.h"

namespace vantoro::home_pages {

using namespace scene_builders;
using namespace menu_style;

namespace {

// The device's five levels in a row, the stored one marked; the one-player match reads the choice.
void levelRow(Engine& engine, GameObject& face, float y) {
    label(engine, face, "level_caption", "The device plays", 17, palette::theme().softInk,
          {{0.5f, 0}, {0, y - 44}, {300, 22}});
    GameObject& row = engine.createObject("level_choice", &face);
    auto& picker = row.addComponent<LevelPicker>();
    picker.chosenLook = {palette::theme().playAgain, palette::theme().buttonText};
    picker.otherLook = {palette::theme().quietButton, palette::theme().ink};
    static constexpr std::array<void (LevelPicker::*)(), search::kLevels.size()> kHandlers = {
        &LevelPicker::level_random, &LevelPicker::level_easy, &LevelPicker::level_medium, &LevelPicker::level_hard,
        &LevelPicker::level_perfect};
    constexpr float kWidth = 104;
    constexpr float kStep = 114;
    for (std::size_t i = 0; i < search::kLevels.size(); ++i) {
        const search::Level level = search::kLevels[i];
        const float x = kStep * (static_cast<float>(i) - 2);
        picker.buttons[i] = &button(engine, row, "level_" + std::string(search::levelKey(level)),
                                    std::string(search::levelTitle(level)),
                                    {palette::theme().quietButton, palette::theme().ink, 18, 13},
                                    {{0.5f, 0}, {x, y}, {kWidth, 40}}, bind(picker, kHandlers[i]));
    }
    picker.mark = &sprite(engine, row, "level_mark", palette::theme().playAgain, 2, {{0.5f, 0}, {0, y + 26}, {56, 4}});
}

}  // namespace

void playersPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_players", {640, 410}, {.modal = false});
    heading(engine, page.face, "players_title", "Choose a game");
    levelRow(engine, page.face, 136);

    disc(engine, page.face, "players_piece", palette::theme().pieceBlue, {{0.5f, 0}, {-150, 188}, {36, 36}});
    menuButton(engine, page.face, menu, "singlePlayer_btn", &home::singlePlayer_btn, "One player", choiceLook(),
               {{0.5f, 0}, {-150, 246}, {250, 72}});
    label(engine, page.face, "players_hint", "You against the device", 18, palette::theme().softInk,
          {{0.5f, 0}, {-150, 300}, {270, 26}});

    disc(engine, page.face, "players_piece", palette::theme().pieceRed, {{0.5f, 0}, {128, 188}, {36, 36}});
    disc(engine, page.face, "players_piece", palette::theme().pieceBlue, {{0.5f, 0}, {172, 188}, {36, 36}});
    menuButton(engine, page.face, menu, "multiPlayer_btn", &home::multiPlayer_btn, "Two players", choiceLook(),
               {{0.5f, 0}, {150, 246}, {250, 72}})
        .color = palette::theme().pieceRed;
    label(engine, page.face, "players_hint", "Two names, one device", 18, palette::theme().softInk,
          {{0.5f, 0}, {150, 300}, {270, 26}});

    menuButton(engine, page.face, menu, "back_btn_players", &home::back_btn, "Back", quietLook(),
               {{0.5f, 1}, {0, -38}, {180, 50}});
}

}  // namespace vantoro::home_pages
