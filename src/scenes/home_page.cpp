// The home page: title, the way into a match and the other pages, the coins; the backdrop behind every
// page and the page the first back key shows.
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/home_pages.h"
#include "scenes/menu_style.h"
#include "scenes/palette.h"
#include "scenes/reward_offer.h"
#include "shell/home.h"

namespace vantoro::home_pages {

using namespace scene_builders;
using namespace menu_style;

namespace {

// A short stretch of board with four red pieces in a line: the whole game in one picture.
void winningRow(Engine& engine, GameObject& parent, float y) {
    sprite(engine, parent, "title_board", palette::theme().boardFrame, 18, {{0.5f, 0}, {0, y}, {252, 62}});
    for (int i = 0; i < 4; ++i) {
        const float x = -87 + 58 * static_cast<float>(i);
        disc(engine, parent, "title_piece", palette::theme().pieceRed, {{0.5f, 0}, {x, y}, {44, 44}});
    }
}

}  // namespace

void backdrop(Engine& engine) {
    GameObject& holder = engine.createObject("backdrop");
    disc(engine, holder, "backdrop_disc", palette::theme().backdropRed, {{0, 0}, {40, 40}, {240, 240}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropGold, {{0, 0}, {150, 70}, {90, 90}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropBlue, {{1, 0}, {-30, 120}, {300, 300}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropGold, {{1, 0}, {-170, 40}, {70, 70}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropBlue, {{0, 1}, {70, -150}, {120, 120}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropRed, {{1, 1}, {-120, -110}, {80, 80}});
}

void homePanel(Engine& engine, const home& menu, AdCoVideoAdCalling& offer) {
    GameObject& root = engine.createObject("Panel_home");
    place(root.addComponent<UiPanel>(), {{0.5f, 0.5f}, kPageCentre, {800, 430}}).color = Color{0, 0, 0, 0};

    label(engine, root, "title", "Vantoro", 84, palette::theme().ink, {{0.5f, 0}, {0, 74}, {600, 100}});
    label(engine, root, "subtitle", "Four in a row", 26, palette::theme().softInk, {{0.5f, 0}, {0, 134}, {400, 34}});
    winningRow(engine, root, 192);
    menuButton(engine, root, menu, "play_btn", &home::play_btn, "Play", primaryLook(),
               {{0.5f, 0}, {0, 280}, {280, 68}});
    // Either side of Play, in the width the row of three below leaves free.
    ButtonLook sideLook = actionLook();
    sideLook.fontSize = 20;
    menuButton(engine, root, menu, "stats_btn", &home::stats_btn, "Statistics", sideLook,
               {{0.5f, 0}, {-255, 280}, {170, 52}});
    menuButton(engine, root, menu, "settings_btn", &home::settings_btn, "Settings", sideLook,
               {{0.5f, 0}, {255, 280}, {170, 52}});
    // Wide enough for "Compartilhar" and "Datenschutz".
    constexpr Vec2 kRowButton{152, 52};
    menuButton(engine, root, menu, "help_btn", &home::help_btn, "Help", actionLook(),
               {{0.5f, 0}, {-164, 366}, kRowButton});
    menuButton(engine, root, menu, "share", &home::share, "Share", actionLook(), {{0.5f, 0}, {0, 366}, kRowButton});
    menuButton(engine, root, menu, "privacy_open", &home::privacy_open, "Privacy", actionLook(),
               {{0.5f, 0}, {164, 366}, kRowButton});
    // In the top corners, clear of the title: the coins so far and the way to earn more.
    coinTotal(engine, root, offer, {0, 0}, {104, 40});
    rewardButton(engine, root, offer, {1, 0}, {-122, 40});
}

void exitPanel(Engine& engine) {
    const Card page = card(engine, "Panel_exit", {520, 220}, {.modal = false});
    label(engine, page.face, "exit_title", "Leaving so soon?", 40, palette::theme().ink,
          {{0.5f, 0}, {0, 78}, {480, 54}});
    label(engine, page.face, "exit_hint", "Press back again to keep playing.", 22, palette::theme().softInk,
          {{0.5f, 0}, {0, 140}, {480, 30}});
}

}  // namespace vantoro::home_pages
