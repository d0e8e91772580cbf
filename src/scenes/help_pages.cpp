// The pages that explain: the rules, the tutorial and the privacy policy.
#include <array>
#include <span>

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

// Left-aligned lines, each after a small piece in the colours of the two sides.
void bulletLines(Engine& engine, GameObject& card, std::span<const char* const> lines, float top, float step) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = top + step * static_cast<float>(i);
        disc(engine, card, "bullet", i % 2 == 0 ? palette::theme().pieceRed : palette::theme().pieceBlue,
             {{0, 0}, {56, y}, {16, 16}});
        label(engine, card, "rule", lines[i], 20, palette::theme().ink, fromTopLeft(80, y, {570, 30}), Align::Start);
    }
}

// Hides its own object, for a control that closes the page it stands on.
class PageCloser : public ComponentBase<PageCloser> {
public:
    void close() { gameObject().setActive(false); }
};

}  // namespace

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

}  // namespace vantoro::home_pages
