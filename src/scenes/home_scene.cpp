#include "scenes/home_scene.h"

#include <array>
#include <cstdint>
#include <span>

#include "game/level_picker.h"
#include "game/multiple_players.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/menu_style.h"
#include "scenes/palette.h"
#include "scenes/reward_offer.h"
#include "scenes/scene_audio.h"
#include "scenes/scene_builders.h"
#include "scenes/settings_page.h"
#include "scenes/statistics_page.h"
#include "shell/home.h"

namespace vantoro {

namespace {

using namespace scene_builders;
using namespace menu_style;

constexpr Vec2 kPageCentre{0, kAboveBanner};

// Left-aligned lines, each after a small piece in the colours of the two sides.
void bulletLines(Engine& engine, GameObject& card, std::span<const char* const> lines, float top, float step) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = top + step * static_cast<float>(i);
        disc(engine, card, "bullet", i % 2 == 0 ? palette::theme().pieceRed : palette::theme().pieceBlue,
             {{0, 0}, {56, y}, {16, 16}});
        label(engine, card, "rule", lines[i], 20, palette::theme().ink, fromTopLeft(80, y, {570, 30}), Align::Start);
    }
}

void backdrop(Engine& engine) {
    GameObject& holder = engine.createObject("backdrop");
    disc(engine, holder, "backdrop_disc", palette::theme().backdropRed, {{0, 0}, {40, 40}, {240, 240}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropGold, {{0, 0}, {150, 70}, {90, 90}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropBlue, {{1, 0}, {-30, 120}, {300, 300}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropGold, {{1, 0}, {-170, 40}, {70, 70}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropBlue, {{0, 1}, {70, -150}, {120, 120}});
    disc(engine, holder, "backdrop_disc", palette::theme().backdropRed, {{1, 1}, {-120, -110}, {80, 80}});
}

// A short stretch of board with four red pieces in a line: the whole game in one picture.
void winningRow(Engine& engine, GameObject& parent, float y) {
    sprite(engine, parent, "title_board", palette::theme().boardFrame, 18, {{0.5f, 0}, {0, y}, {252, 62}});
    for (int i = 0; i < 4; ++i) {
        const float x = -87 + 58 * static_cast<float>(i);
        disc(engine, parent, "title_piece", palette::theme().pieceRed, {{0.5f, 0}, {x, y}, {44, 44}});
    }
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

void helpPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_help", {680, 390}, {.modal = false});
    heading(engine, page.face, "help_title", "How to play");
    static constexpr std::array<const char*, 5> kRules = {
        "The board has 7 columns and 6 rows.",
        "Players take turns dropping one piece into a column.",
        "Each piece falls to the lowest free cell of its column.",
        "Four in a row across, up or diagonally wins the game.",
        "A full board without four in a row is a draw.",
    };
    bulletLines(engine, page.face, kRules, 106, 44);
    menuButton(engine, page.face, menu, "back_btn", &home::back_btn, "Back", quietLook(),
               {{0.5f, 1}, {0, -46}, {180, 52}});
}

// Hides its own object, for a control that closes the page it stands on.
class PageCloser : public ComponentBase<PageCloser> {
public:
    void close() { gameObject().setActive(false); }
};

void tutorialPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_tutorial", {680, 390}, {.modal = false});
    const PageCloser& closer = page.root.addComponent<PageCloser>();
    heading(engine, page.face, "tutorial_title", "Playing on this device");
    struct Step {
        const char* number;
        const char* first;
        const char* second;
    };
    static constexpr std::array<Step, 3> kSteps = {{
        {"1", "Tap or click above a column", "to drop your piece into it."},
        {"2", "One player: you play blue", "against the device."},
        {"3", "Two players: enter both names,", "then take turns on one screen."},
    }};
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const float y = 124 + 72 * static_cast<float>(i);
        disc(engine, page.face, "tutorial_badge", palette::theme().panelAccent, {{0, 0}, {92, y}, {44, 44}});
        label(engine, page.face, "tutorial_number", kSteps[i].number, 24, palette::theme().ink,
              {{0, 0}, {92, y}, {44, 44}});
        label(engine, page.face, "tutorial_text", kSteps[i].first, 22, palette::theme().ink,
              fromTopLeft(136, y - 13, {500, 28}), Align::Start);
        label(engine, page.face, "tutorial_text", kSteps[i].second, 22, palette::theme().softInk,
              fromTopLeft(136, y + 14, {500, 28}), Align::Start);
    }
    auto& back = menuButton(engine, page.face, menu, "back_btn_tutorial", &home::back_btn, "Back", quietLook(),
                            {{0.5f, 1}, {-110, -46}, {180, 52}});
    // The menu's back handler leaves the tutorial as it is, so this control also closes its own page.
    back.onClick.push_back(bind(closer, &PageCloser::close));
    menuButton(engine, page.face, menu, "tut_nxt_btn", &home::tut_nxt_btn, "Next", primaryLook(),
               {{0.5f, 1}, {110, -46}, {180, 52}});
}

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

// Keeps each name field's caption on its left, its side's piece on its right and the "vs" between the
// two fields. The fields stand in screen pixels rather than in the design space, so the design offsets
// are worked out from the screen.
class NameRowLayout : public ComponentBase<NameRowLayout> {
public:
    struct Row {
        int field = 0;
        Widget* caption = nullptr;
        Widget* piece = nullptr;
    };
    static constexpr float kGap = 14;  // design pixels between a field and its neighbours
    std::array<Row, 2> rows;
    Widget* versus = nullptr;

protected:
    void onEnable() override { place(); }
    void onLateUpdate() override { place(); }

private:
    void place() {
        const float scale = engine().uiScale();
        for (const Row& row : rows) {
            const Rect field = multiplePlayers::fieldRect(engine().screenSize(), row.field);
            const float middle = (field.y + field.h / 2) / scale;
            row.caption->anchor = {0, 0};
            row.caption->offset = {field.x / scale - kGap - row.caption->size.x / 2, middle};
            row.piece->anchor = {0, 0};
            row.piece->offset = {(field.x + field.w) / scale + kGap + row.piece->size.x / 2, middle};
        }
        const Rect upper = multiplePlayers::fieldRect(engine().screenSize(), rows[0].field);
        const Rect lower = multiplePlayers::fieldRect(engine().screenSize(), rows[1].field);
        versus->anchor = {0, 0};
        versus->offset = {upper.centre().x / scale, (upper.y + upper.h + lower.y) / 2 / scale};
    }
};

void nameEntryPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_enterName", {460, 380}, {.centre = {-40, kPageCentre.y}});
    heading(engine, page.face, "names_title", "Who is playing?");

    // Not a widget, so the captions under it are placed on the screen, where the fields are.
    GameObject& names = engine.createObject("multiplePlayers", &page.face);
    names.addComponent<multiplePlayers>().style = engine.skins().load("names");
    auto& layout = names.addComponent<NameRowLayout>();
    const std::array<const char*, 2> captions = {"Player 1 (red)", "Player 2 (blue)"};
    const std::array<Color, 2> sides = {palette::theme().pieceRed, palette::theme().pieceBlue};
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        UiLabel& caption = label(engine, names, i == 0 ? "name_caption_1" : "name_caption_2", captions[i], 21,
                                 palette::theme().ink, {{0, 0}, {}, {170, 32}}, Align::End);
        UiSprite& piece = disc(engine, names, "name_piece", sides[i], {{0, 0}, {}, {30, 30}});
        layout.rows[i] = {static_cast<int>(i), &caption, &piece};
    }
    layout.versus = &label(engine, names, "names_versus", "vs", 22, palette::theme().softInk, {{0, 0}, {}, {80, 30}});
    label(engine, page.face, "names_hint", "Up to 10 letters each", 17, palette::theme().softInk,
          {{0.5f, 1}, {0, -92}, {300, 24}});

    menuButton(engine, page.face, menu, "multiPlayerBack_btn", &home::multiPlayerBack_btn, "Back", quietLook(),
               {{0.5f, 1}, {-104, -44}, {176, 52}});
    menuButton(engine, page.face, menu, "multipleNext_btn", &home::multipleNext_btn, "Start", primaryLook(),
               {{0.5f, 1}, {104, -44}, {176, 52}});
}

void exitPanel(Engine& engine) {
    const Card page = card(engine, "Panel_exit", {520, 220}, {.modal = false});
    label(engine, page.face, "exit_title", "Leaving so soon?", 40, palette::theme().ink,
          {{0.5f, 0}, {0, 78}, {480, 54}});
    label(engine, page.face, "exit_hint", "Press back again to keep playing.", 22, palette::theme().softInk,
          {{0.5f, 0}, {0, 140}, {480, 30}});
}

GameObject& privacyPage(Engine& engine, const home& menu) {
    const Card page = card(engine, "privacy_policy_prompt", {700, 410});
    heading(engine, page.face, "privacy_title", "Privacy policy");
    static constexpr std::array<TextLine, 10> kPolicy = {{
        {"Vantoro never asks for your name, e-mail address, contacts or", false},
        {"location. Names typed for a two-player game stay on this device.", false},
        {"The game is free because it shows ads. To pick the ad network", true},
        {"that serves them, it sends our server a device identifier, the", false},
        {"device model, its system version and its language. Ad partners", false},
        {"may use your advertising ID to choose ads and count views and", false},
        {"clicks; you can reset that ID or turn off personalised ads in", false},
        {"your device settings at any time.", false},
        {"We send anonymous usage events, such as the screens you open,", true},
        {"to learn how the game is played. They carry no name.", false},
    }};
    textBlock(engine, page.face, "privacy_text", {kPolicy, fromTopLeft(40, 84, {620, 23}), 23, 8}, 17,
              palette::theme().softInk, Align::Start);
    menuButton(engine, page.face, menu, "privacy_close", &home::privacy_close, "Close", actionLook(),
               {{0.5f, 1}, {0, -38}, {180, 50}});
    return page.root;
}

}  // namespace

void buildHomeScene(Engine& engine) {
    addMainCamera(engine);
    backdrop(engine);

    // First, so its set-up hides the panels before anything on them starts.
    GameObject& menuObject = engine.createObject("home");
    auto& menu = menuObject.addComponent<home>();

    AdCoVideoAdCalling& offer = rewardOffer(engine);
    // Paint order: the name entry stands over the players panel, the privacy page over the pages and the
    // claim prompt over everything.
    homePanel(engine, menu, offer);
    helpPanel(engine, menu);
    tutorialPanel(engine, menu);
    playersPanel(engine, menu);
    nameEntryPanel(engine, menu);
    exitPanel(engine);
    menu.statistics = &statisticsPage(engine, menu);
    settingsPage(engine, menu);
    menu.privacy_policy_prompt = &privacyPage(engine, menu);
    claimPrompt(engine, offer);

    createSoundController(engine);
}

}  // namespace vantoro
