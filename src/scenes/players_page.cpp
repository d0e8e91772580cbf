// The players page: the device's level and the choice of one or two players, on one card. On its side the
// two choices stand side by side under the level row; upright the levels take two rows and the choices
// stand one above the other, each with its pieces on its left.
#include <algorithm>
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

// From the card's top edge, middle or bottom edge.
constexpr Vec2 kTop{0.5f, 0};
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 1};

// The upright card: its least height, and its middle, from which the choices stand.
constexpr Vec2 kUprightCard{340, 540};
constexpr float kUprightMiddle = kUprightCard.y / 2;

// On a tall upright screen the card takes the height above the banner strip, up to `most`, so no wide
// empty bands stand above and below it; the choices, placed from its middle, and Back, from its bottom,
// spread with it.
class TallCard : public ComponentBase<TallCard> {
public:
    UiPanel* shadow = nullptr;
    UiPanel* face = nullptr;
    static constexpr float kMost = 610;
    static constexpr float kMargin = 16;  // above and below, design pixels
    static constexpr float kBanner = 50;

protected:
    void onEnable() override { fit(); }
    void onLateUpdate() override { fit(); }

private:
    void fit() {
        if (engine().arrangement() != Arrangement::Portrait || !shadow->portrait || !face->portrait) return;
        const float room = static_cast<float>(engine().screenSize().h) / engine().uiScale() - kBanner - 2 * kMargin;
        const float height = std::clamp(room, kUprightCard.y, kMost);
        shadow->portrait->size.y = height;
        face->portrait->size.y = height;
    }
};

// The card's place on an upright screen and on a low one on its side: the shadow stands on the screen
// and the face on the shadow, as the card was built.
void placeCard(const Card& page, Vec2 compactCentre, Vec2 compactSize) {
    auto& shadow = *page.root.getComponent<UiPanel>();
    auto& face = *page.face.getComponent<UiPanel>();
    const float drop = shadow.offset.y - kPageCentre.y;
    inPortrait(shadow, {shadow.anchor, shadow.offset, kUprightCard});
    inCompact(shadow, {shadow.anchor, {compactCentre.x, compactCentre.y + drop}, compactSize});
    inPortrait(face, {face.anchor, face.offset, kUprightCard});
    inCompact(face, {face.anchor, face.offset, compactSize});
    auto& tall = page.face.addComponent<TallCard>();
    tall.shadow = &shadow;
    tall.face = &face;
}

// The device's five levels, the stored one marked; the one-player match reads the choice. In a row of five
// on a screen on its side, in rows of three and two upright.
void levelRow(Engine& engine, GameObject& face) {
    const Color caption = palette::theme().softInk;
    inCompact(
        inPortrait(label(engine, face, "level_caption", "The device plays", 17, caption, {kTop, {0, 94}, {300, 22}}),
                   {kTop, {0, 84}, {300, 22}}, 16),
        {kTop, {0, 54}, {300, 20}}, 16);
    // The buttons stand on the card itself, which places them.
    auto& picker = engine.createObject("level_choice", &face).addComponent<LevelPicker>();
    picker.chosenLook = {palette::theme().playAgain, palette::theme().buttonText};
    picker.otherLook = {palette::theme().quietButton, palette::theme().ink};
    static constexpr std::array<void (LevelPicker::*)(), search::kLevels.size()> kHandlers = {
        &LevelPicker::level_random, &LevelPicker::level_easy, &LevelPicker::level_medium, &LevelPicker::level_hard,
        &LevelPicker::level_perfect};
    // The upright rows' middles: three above, two below.
    static constexpr std::array<Vec2, search::kLevels.size()> kUpright = {
        {{-110, 125}, {0, 125}, {110, 125}, {-55, 191}, {55, 191}}};
    constexpr float kStep = 114;
    for (std::size_t i = 0; i < search::kLevels.size(); ++i) {
        const search::Level level = search::kLevels[i];
        const float x = kStep * (static_cast<float>(i) - 2);
        UiButton& b =
            button(engine, face, "level_" + std::string(search::levelKey(level)),
                   std::string(search::levelTitle(level)), {palette::theme().quietButton, palette::theme().ink, 18, 14},
                   {kTop, {x, 132}, {104, 48}}, bind(picker, kHandlers[i]));
        inPortrait(b, {kTop, kUpright[i], {100, 50}}, 16);
        inCompact(b, {kTop, {x, 88}, {104, 50}}, 16);
        picker.buttons[i] = &b;
    }
    picker.mark = &sprite(engine, face, "level_mark", palette::theme().playAgain, 2, {kTop, {}, {56, 4}});
}

struct Choice {
    const char* name;
    void (home::*handler)();
    const char* caption;
    const char* hint;
    std::array<Color, 2> pieces;  // the second one transparent for a single piece
    float x;                      // of its middle, on a screen on its side
    float uprightY;               // of its button's middle, upright, on the card of least height
};

// A choice's button with its hint under it and its pieces: above it on a screen on its side, left of it
// upright.
UiButton& choice(Engine& engine, GameObject& face, const home& menu, const Choice& c) {
    const bool pair = c.pieces[1].a > 0;
    for (int i = 0; i < (pair ? 2 : 1); ++i) {
        const float apart = pair ? (static_cast<float>(i) - 0.5f) : 0;
        UiSprite& piece = disc(engine, face, "players_piece", c.pieces[static_cast<std::size_t>(i)],
                               {kTop, {c.x + 44 * apart, 188}, {36, 36}});
        inPortrait(piece, {kMiddle, {-112 + 28 * apart, c.uprightY - kUprightMiddle}, {28, 28}});
        inCompact(piece, {kTop, {c.x + 26 * apart, 140}, {24, 24}});
    }
    UiButton& b =
        menuButton(engine, face, menu, c.name, c.handler, c.caption, choiceLook(), {kTop, {c.x, 246}, {250, 72}});
    inPortrait(b, {kMiddle, {40, c.uprightY - kUprightMiddle}, {220, 64}}, 24);
    inCompact(b, {kTop, {c.x, 180}, {250, 50}}, 24);
    UiLabel& hint =
        label(engine, face, "players_hint", c.hint, 18, palette::theme().softInk, {kTop, {c.x, 300}, {270, 26}});
    inPortrait(hint, {kMiddle, {40, c.uprightY + 48 - kUprightMiddle}, {220, 22}}, 16);
    inCompact(hint, {kTop, {c.x, 218}, {270, 20}}, 16);
    return b;
}

}  // namespace

void playersPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_players", {640, 410}, {.modal = false});
    placeCard(page, {0, -26}, {620, 296});
    inCompact(inPortrait(heading(engine, page.face, "players_title", "Choose a game"), {kTop, {0, 40}, {320, 44}}, 30),
              {kTop, {0, 26}, {560, 36}}, 26);
    levelRow(engine, page.face);

    const Color none{0, 0, 0, 0};
    choice(engine, page.face, menu,
           {"singlePlayer_btn",
            &home::singlePlayer_btn,
            "One player",
            "You against the device",
            {palette::theme().pieceBlue, none},
            -150,
            278});
    choice(engine, page.face, menu,
           {"multiPlayer_btn",
            &home::multiPlayer_btn,
            "Two players",
            "Two names, one device",
            {palette::theme().pieceRed, palette::theme().pieceBlue},
            150,
            388})
        .color = palette::theme().pieceRed;

    UiButton& back = menuButton(engine, page.face, menu, "back_btn_players", &home::back_btn, "Back", quietLook(),
                                {kBottom, {0, -38}, {180, 50}});
    inPortrait(back, {kBottom, {0, -40}, {200, 50}});
    inCompact(back, {kBottom, {0, -34}, {180, 50}});
}

}  // namespace vantoro::home_pages
