// The pages that explain: the rules, the tutorial and the privacy policy. On a phone's side they keep the
// landscape lines in smaller type; upright, where those lines are too long, each sentence or paragraph is
// wrapped into shorter lines and the card grows to hold them.
#include <algorithm>
#include <array>
#include <span>
#include <string>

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

constexpr float kCardWidth = 344;    // upright: the screen's width less a margin each side
constexpr Vec2 kSideCard{600, 306};  // on a phone's side: the height above the banner strip
constexpr float kLineText = 18;      // upright and on a phone's side
constexpr float kUprightLine = 24;
constexpr Vec2 kUprightButton{150, 56};
constexpr Vec2 kSideButton{170, 52};
// Upright, below the last line: a gap, then the controls, whose middle stands this far above the card's foot.
constexpr float kUprightButtonGap = 24;
constexpr float kUprightButtonFoot = 40;

// The page's heading, upright wrapped to the card when it is too long for one line there; gives the height
// of its bottom upright.
float pageHeading(Engine& engine, GameObject& face, const char* name, const char* text, LinesByShape& lines) {
    UiLabel& title = heading(engine, face, name, text);
    inCompact(title, {{0.5f, 0}, {0, 30}, {560, 36}}, 26);
    lines.onItsSide.push_back(refTo(title.gameObject()));
    return uprightLines(engine, face, {name, 24, 30, title.color, Align::Centre}, title.text, 0, 22, 312, lines);
}

// The card upright as tall as its content and the controls at its foot, centred above the banner strip.
void uprightCard(const Card& page, float contentBottom) {
    const float height = contentBottom + kUprightButtonGap + kUprightButtonFoot + kUprightButton.y / 2;
    placeCardIn(page, Arrangement::Portrait, {kCardWidth, height});
}

// Left-aligned lines, each after a small piece in the colours of the two sides; upright each rule wraps
// from `top` on. Gives the height of the bottom of the last rule upright.
float bulletLines(Engine& engine, GameObject& card, std::span<const char* const> rules, float top,
                  LinesByShape& lines) {
    constexpr float kStep = 44;
    constexpr float kSideTop = 72;
    constexpr float kSideStep = 36;
    constexpr float kUprightGap = 12;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const float y = 106 + kStep * static_cast<float>(i);
        const float sideY = kSideTop + kSideStep * static_cast<float>(i);
        auto& bullet = disc(engine, card, "bullet", i % 2 == 0 ? palette::theme().pieceRed : palette::theme().pieceBlue,
                            {{0, 0}, {56, y}, {16, 16}});
        uprightAndSide(bullet, {{0, 0}, {28, top + kUprightLine / 2}, {16, 16}}, {{0, 0}, {40, sideY}, {16, 16}});
        auto& rule = label(engine, card, "rule", rules[i], 20, palette::theme().ink, fromTopLeft(80, y, {570, 30}),
                           Align::Start);
        inCompact(rule, fromTopLeft(60, sideY, {520, 30}), kLineText);
        lines.onItsSide.push_back(refTo(rule.gameObject()));
        top =
            uprightLines(engine, card, {"rule", kLineText, kUprightLine, rule.color}, rule.text, 48, top, 280, lines) +
            kUprightGap;
    }
    return top - kUprightGap;
}

// Hides its own object, for a control that closes the page it stands on.
class PageCloser : public ComponentBase<PageCloser> {
public:
    void close() { gameObject().setActive(false); }
};

}  // namespace

void helpPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_help", {680, 390}, {.modal = false});
    auto& lines = page.face.addComponent<LinesByShape>();
    const float headingBottom = pageHeading(engine, page.face, "help_title", "How to play", lines);
    static constexpr std::array<const char*, 5> kRules = {
        "The board has 7 columns and 6 rows.",
        "Players take turns dropping one piece into a column.",
        "Each piece falls to the lowest free cell of its column.",
        "Four in a row across, up or diagonally wins the game.",
        "A full board without four in a row is a draw.",
    };
    uprightCard(page, bulletLines(engine, page.face, kRules, headingBottom + 18, lines));
    placeCardIn(page, Arrangement::Compact, kSideCard);
    uprightAndSide(menuButton(engine, page.face, menu, "back_btn", &home::back_btn, "Back", quietLook(),
                              {{0.5f, 1}, {0, -46}, {180, 52}}),
                   {{0.5f, 1}, {0, -kUprightButtonFoot}, {200, kUprightButton.y}}, {{0.5f, 1}, {0, -36}, kSideButton});
}

void tutorialPanel(Engine& engine, const home& menu) {
    const Card page = card(engine, "Panel_tutorial", {680, 390}, {.modal = false});
    const PageCloser& closer = page.root.addComponent<PageCloser>();
    auto& lines = page.face.addComponent<LinesByShape>();
    float top = pageHeading(engine, page.face, "tutorial_title", "Playing on this device", lines) + 20;
    struct Step {
        const char* number;
        const char* first;
        const char* second;
    };
    // A touch screen may still have a mouse beside it.
    const char* drop = engine.touchScreen() ? "Tap or click above a column" : "Click above a column";
    const std::array<Step, 3> steps = {{
        {"1", drop, "to drop your piece into it."},
        {"2", "One player: you play blue", "against the device."},
        {"3", "Two players: enter both names,", "then take turns on one screen."},
    }};
    constexpr Vec2 kBadge{44, 44};
    constexpr Vec2 kSmallBadge{40, 40};
    constexpr float kUprightStepGap = 18;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float y = 124 + 72 * static_cast<float>(i);
        const float sideY = 80 + 62 * static_cast<float>(i);
        // Upright the badge stands beside the first two lines of its step.
        const Place upright{{0, 0}, {32, top + kUprightLine}, kSmallBadge};
        const Place side{{0, 0}, {70, sideY}, kSmallBadge};
        uprightAndSide(
            disc(engine, page.face, "tutorial_badge", palette::theme().panelAccent, {{0, 0}, {92, y}, kBadge}), upright,
            side);
        uprightAndSide(label(engine, page.face, "tutorial_number", steps[i].number, 24, palette::theme().ink,
                             {{0, 0}, {92, y}, kBadge}),
                       upright, side, 22, 22);
        auto& first = label(engine, page.face, "tutorial_text", steps[i].first, 22, palette::theme().ink,
                            fromTopLeft(136, y - 13, {500, 28}), Align::Start);
        inCompact(first, fromTopLeft(110, sideY - 11, {460, 24}), kLineText);
        auto& second = label(engine, page.face, "tutorial_text", steps[i].second, 22, palette::theme().softInk,
                             fromTopLeft(136, y + 14, {500, 28}), Align::Start);
        inCompact(second, fromTopLeft(110, sideY + 12, {460, 24}), kLineText);
        lines.onItsSide.push_back(refTo(first.gameObject()));
        lines.onItsSide.push_back(refTo(second.gameObject()));
        const float bottom = uprightLines(engine, page.face, {"tutorial_text", kLineText, kUprightLine, first.color},
                                          joinLines(first.text, second.text), 64, top, 264, lines);
        top = std::max(bottom, top + kUprightLine + kSmallBadge.y / 2) + kUprightStepGap;
    }
    uprightCard(page, top - kUprightStepGap);
    placeCardIn(page, Arrangement::Compact, kSideCard);
    auto& back = menuButton(engine, page.face, menu, "back_btn_tutorial", &home::back_btn, "Back", quietLook(),
                            {{0.5f, 1}, {-110, -46}, {180, 52}});
    uprightAndSide(back, {{0.5f, 1}, {-80, -kUprightButtonFoot}, kUprightButton},
                   {{0.5f, 1}, {-105, -36}, kSideButton});
    // The menu's back handler leaves the tutorial as it is, so this control also closes its own page.
    back.onClick.push_back(bind(closer, &PageCloser::close));
    uprightAndSide(menuButton(engine, page.face, menu, "tut_nxt_btn", &home::tut_nxt_btn, "Next", primaryLook(),
                              {{0.5f, 1}, {110, -46}, {180, 52}}),
                   {{0.5f, 1}, {80, -kUprightButtonFoot}, kUprightButton}, {{0.5f, 1}, {105, -36}, kSideButton}, 24,
                   24);
}

GameObject& privacyPage(Engine& engine, const home& menu) {
    const Card page = card(engine, "privacy_policy_prompt", {700, 410});
    auto& lines = page.face.addComponent<LinesByShape>();
    float top = pageHeading(engine, page.face, "privacy_title", "Privacy policy", lines) + 16;
    static constexpr std::array<TextLine, 10> kPolicy = {{
        {"Vantoro never asks for your name, e-mail address, contacts or", false},
        {"location. Names typed for a two-player game stay on this device.", false},
        {"The game is free because it shows ads. To pick the ad network", true},
        {"that serves them, it sends our server an ID made at random for", false},
        {"this install, the name, ID and version of the app, and the", false},
        {"device model, its system version and its language. Ad partners", false},
        {"may use your advertising ID to choose ads and count views and", false},
        {"clicks; “Personalised ads” in Settings turns that off.", false},
        {"Usage events, such as the screens you open, stay in a file on", true},
        {"this device and are not sent anywhere.", false},
    }};
    constexpr float kText = 17;
    constexpr float kSmallText = 16;
    constexpr float kSideStep = 20;
    constexpr float kSideGap = 6;
    constexpr float kUprightGap = 8;
    const UprightText uprightLook{"privacy_text", kSmallText, 20, palette::theme().softInk};
    Place at = fromTopLeft(40, 84, {620, 23});
    Place side = fromTopLeft(24, 62, {576, kSideStep});
    // Upright each paragraph wraps as a whole.
    std::string paragraph;
    const auto wrapParagraph = [&] {
        top = uprightLines(engine, page.face, uprightLook, paragraph, 16, top, 312, lines) + kUprightGap;
        paragraph.clear();
    };
    for (const TextLine& line : kPolicy) {
        if (line.startsParagraph) {
            at.offset.y += 8;
            side.offset.y += kSideGap;
            wrapParagraph();
        }
        auto& text =
            label(engine, page.face, "privacy_text", line.text, kText, palette::theme().softInk, at, Align::Start);
        inCompact(text, side, kSmallText);
        lines.onItsSide.push_back(refTo(text.gameObject()));
        paragraph = paragraph.empty() ? text.text : joinLines(paragraph, text.text);
        at.offset.y += 23;
        side.offset.y += kSideStep;
    }
    wrapParagraph();
    // Upright the policy may take the screen's whole height, as the home page beneath it shows no banner.
    const float height = top - kUprightGap + kUprightButtonGap + kUprightButtonFoot + kUprightButton.y / 2;
    constexpr float kAboveBannerRoom = 580;
    placeCardIn(page, Arrangement::Portrait, {kCardWidth, height}, {0, height <= kAboveBannerRoom ? kAboveBanner : 0});
    placeCardIn(page, Arrangement::Compact, {624, 350}, {0, 0});
    uprightAndSide(menuButton(engine, page.face, menu, "privacy_close", &home::privacy_close, "Close", actionLook(),
                              {{0.5f, 1}, {0, -38}, {180, 50}}),
                   {{0.5f, 1}, {0, -kUprightButtonFoot}, {200, kUprightButton.y}}, {{0.5f, 1}, {0, -30}, {180, 50}}, 22,
                   20);
    return page.root;
}

}  // namespace vantoro::home_pages
