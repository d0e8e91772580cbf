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

constexpr float kBannerStrip = -2 * kAboveBanner;

// The page reaches from the top of the screen down to the banner strip, so a screen taller than the design
// shows no empty band above or below it: the coins keep to its top corners, the rest to its middle or,
// upright, to its foot. On a phone's side the design is as tall as the screen already.
class PageHeight : public ComponentBase<PageHeight> {
protected:
    void onEnable() override { fit(); }
    void onUpdate() override { fit(); }

private:
    void fit() {
        auto* page = gameObject().getComponent<UiPanel>();
        const Arrangement a = engine().arrangement();
        if (!page || a == Arrangement::Compact) return;
        const float height = static_cast<float>(engine().screenSize().h) / engine().uiScale() - kBannerStrip;
        if (a == Arrangement::Portrait && page->portrait) page->portrait->size.y = height;
        if (a == Arrangement::Landscape) page->size.y = height;
    }
};

// In landscape, a place `y` below the top of the 430 design pixels high page, kept from its middle.
Place landscape(float x, float y, Vec2 size) {
    constexpr float kHalfPage = 215;
    return {{0.5f, 0.5f}, {x, y - kHalfPage}, size};
}

// Upright the title block stands halfway between the coins and Play however tall the phone is; on a phone's
// side it fills the left half, beside the controls.
constexpr Vec2 kUprightTitleAnchor{0.5f, 0.5f};
constexpr float kUprightTitleMiddle = -175;
constexpr float kSideTitleX = -150;
constexpr float kSideTitleMiddle = 130;

Place uprightTitle(float dx, float dy, Vec2 size) {
    return {kUprightTitleAnchor, {dx, kUprightTitleMiddle + dy}, size};
}
Place sideTitle(float dx, float dy, Vec2 size) { return {{0.5f, 0}, {kSideTitleX + dx, kSideTitleMiddle + dy}, size}; }

// A short stretch of board with four red pieces in a line: the whole game in one picture.
void winningRow(Engine& engine, GameObject& parent, float y) {
    constexpr Vec2 kBoard{252, 62};
    constexpr float kBelowTitle = 116;
    auto& board = sprite(engine, parent, "title_board", palette::theme().boardFrame, 18, landscape(0, y, kBoard));
    uprightAndSide(board, uprightTitle(0, kBelowTitle, kBoard), sideTitle(0, kBelowTitle, kBoard));
    for (int i = 0; i < 4; ++i) {
        const float x = -87 + 58 * static_cast<float>(i);
        auto& piece = disc(engine, parent, "title_piece", palette::theme().pieceRed, landscape(x, y, {44, 44}));
        uprightAndSide(piece, uprightTitle(x, kBelowTitle, {44, 44}), sideTitle(x, kBelowTitle, {44, 44}));
    }
}

// A disc of the backdrop in each arrangement. Upright and on a phone's side a disc is at most as wide as
// in the landscape picture, since its roundness is set there.
struct BackdropDisc {
    Color (*color)();
    Place landscape;
    Place portrait;
    Place compact;
};

}  // namespace

// The discs keep to the corners and the edges, clear of the coins, the reward button and the privacy control;
// those near the top stand from the screen's middle, as the page does, so a taller screen keeps them apart.
// Upright a small one keeps to the gap between the row of pieces and Play, which grows with the phone.
void backdrop(Engine& engine) {
    GameObject& holder = engine.createObject("backdrop");
    const auto red = [] { return palette::theme().backdropRed; };
    const auto gold = [] { return palette::theme().backdropGold; };
    const auto blue = [] { return palette::theme().backdropBlue; };
    const BackdropDisc discs[] = {
        {red, {{0, 0.5f}, {-40, -10}, {240, 240}}, {{0, 0}, {-30, 180}, {200, 200}}, {{0, 1}, {20, 10}, {200, 200}}},
        {gold, {{0, 0.5f}, {120, -90}, {90, 90}}, {{0, 0.75f}, {22, -196}, {56, 56}}, {{0, 0.5f}, {40, -70}, {70, 70}}},
        {blue, {{1, 0.5f}, {60, 0}, {300, 300}}, {{1, 0}, {10, 240}, {240, 240}}, {{1, 0.5f}, {40, -30}, {160, 160}}},
        {gold,
         {{1, 0.5f}, {-60, -110}, {70, 70}},
         {{1, 0}, {-40, 110}, {70, 70}},
         {{0.5f, 0.5f}, {40, -160}, {70, 70}}},
        {blue, {{0, 1}, {70, -150}, {120, 120}}, {{0, 1}, {20, 10}, {120, 120}}, {{0.5f, 1}, {-60, 20}, {100, 100}}},
        {red, {{1, 1}, {-100, -90}, {80, 80}}, {{1, 1}, {-50, -10}, {80, 80}}, {{1, 1}, {-20, 20}, {80, 80}}},
    };
    for (const BackdropDisc& d : discs)
        uprightAndSide(disc(engine, holder, "backdrop_disc", d.color(), d.landscape), d.portrait, d.compact);
}

void homePanel(Engine& engine, const home& menu, AdCoVideoAdCalling& offer) {
    GameObject& root = engine.createObject("Panel_home");
    auto& page = place(root.addComponent<UiPanel>(), {{0.5f, 0.5f}, kPageCentre, {800, 430}});
    page.color = Color{0, 0, 0, 0};
    uprightAndSide(page, {{0.5f, 0.5f}, kPageCentre, {360, 590}}, {{0.5f, 0.5f}, {0, 0}, {640, 360}});
    root.addComponent<PageHeight>();

    uprightAndSide(label(engine, root, "title", "Vantoro", 84, palette::theme().ink, landscape(0, 74, {600, 100})),
                   uprightTitle(0, 0, {340, 90}), sideTitle(0, 0, {300, 80}), 72, 64);
    uprightAndSide(
        label(engine, root, "subtitle", "Four in a row", 26, palette::theme().softInk, landscape(0, 134, {400, 34})),
        uprightTitle(0, 58, {340, 34}), sideTitle(0, 56, {300, 34}), 24, 22);
    winningRow(engine, root, 192);

    // Upright: Play, then the others two by two and the privacy control across, from the bottom up. On a
    // phone's side the same in the right half.
    constexpr Vec2 kUprightPair{155, 56};
    constexpr Vec2 kUprightWide{320, 56};
    constexpr Vec2 kSidePair{140, 54};
    constexpr Vec2 kSideWide{290, 54};
    const auto upright = [](float x, float fromBottom, Vec2 size) { return Place{{0.5f, 1}, {x, fromBottom}, size}; };
    const auto side = [](float x, float y, Vec2 size) { return Place{{0.5f, 0}, {163 + x, y}, size}; };

    uprightAndSide(menuButton(engine, root, menu, "play_btn", &home::play_btn, "Play", primaryLook(),
                              landscape(0, 280, {280, 68})),
                   upright(0, -250, {320, 80}), side(0, 100, {290, 64}));
    // Either side of Play, in the width the row of three below leaves free.
    ButtonLook sideLook = actionLook();
    sideLook.fontSize = 20;
    uprightAndSide(menuButton(engine, root, menu, "stats_btn", &home::stats_btn, "Statistics", sideLook,
                              landscape(-255, 280, {170, 52})),
                   upright(-82.5f, -168, kUprightPair), side(-75, 168, kSidePair));
    uprightAndSide(menuButton(engine, root, menu, "settings_btn", &home::settings_btn, "Settings", sideLook,
                              landscape(255, 280, {170, 52})),
                   upright(82.5f, -168, kUprightPair), side(75, 168, kSidePair));
    // Wide enough for "Compartilhar" and "Datenschutz".
    constexpr Vec2 kRowButton{152, 52};
    uprightAndSide(menuButton(engine, root, menu, "help_btn", &home::help_btn, "Help", actionLook(),
                              landscape(-164, 366, kRowButton)),
                   upright(-82.5f, -102, kUprightPair), side(-75, 232, kSidePair), 20, 20);
    uprightAndSide(
        menuButton(engine, root, menu, "share", &home::share, "Share", actionLook(), landscape(0, 366, kRowButton)),
        upright(82.5f, -102, kUprightPair), side(75, 232, kSidePair), 20, 20);
    uprightAndSide(menuButton(engine, root, menu, "privacy_open", &home::privacy_open, "Privacy", actionLook(),
                              landscape(164, 366, kRowButton)),
                   upright(0, -36, kUprightWide), side(0, 296, kSideWide), 20, 20);

    // In the top corners, clear of the title: the coins so far and the way to earn more. Upright they have
    // the top row to themselves, the title below them.
    auto& coins = *coinTotal(engine, root, offer, {0, 0}, {104, 40}).getComponent<UiSprite>();
    uprightAndSide(coins, {{0, 0}, {76, 34}, {128, 48}}, {{0, 0}, {94, 32}, {164, 48}});
    auto& reward = *rewardButton(engine, root, offer, {1, 0}, {-122, 40}).getComponent<UiButton>();
    uprightAndSide(reward, {{1, 0}, {-110, 34}, {200, 52}}, {{1, 0}, {-112, 32}, {200, 52}});
}

void exitPanel(Engine& engine) {
    const Card page = card(engine, "Panel_exit", {520, 220}, {.modal = false});
    placeCardIn(page, Arrangement::Portrait, {344, 210});
    placeCardIn(page, Arrangement::Compact, {520, 220});
    auto& title = label(engine, page.face, "exit_title", "Leaving so soon?", 40, palette::theme().ink,
                        {{0.5f, 0}, {0, 78}, {480, 54}});
    inPortrait(title, {{0.5f, 0}, {0, 62}, {320, 44}}, 30);
    // Upright the hint takes as many lines as its words need.
    auto& hint = label(engine, page.face, "exit_hint", "Press back again to keep playing.", 22,
                       palette::theme().softInk, {{0.5f, 0}, {0, 140}, {480, 30}});
    auto& lines = page.face.addComponent<LinesByShape>();
    lines.onItsSide.push_back(refTo(hint.gameObject()));
    uprightLines(engine, page.face, {"exit_hint", 18, 26, hint.color, Align::Centre}, hint.text, 0, 110, 300, lines);
}

}  // namespace vantoro::home_pages
