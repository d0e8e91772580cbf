#include "scenes/settings_page.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/preferences.h"
#include "common/texts.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/menu_style.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"
#include "shell/home.h"
#include "shell/settings_panel.h"

namespace vantoro {

namespace {

using namespace scene_builders;
using namespace menu_style;
using Kind = SettingControl::Kind;

constexpr Vec2 kPageSize{760, 410};
constexpr float kLeft = 24;
constexpr Vec2 kCaptionBox{130, 34};
// The choices stand in a strip right of the captions, four to a row at most.
constexpr float kChoicesLeft = 160;
constexpr float kChoicesWidth = 576;
constexpr float kGap = 8;
constexpr float kChoiceHeight = 34;
constexpr float kChoiceFont = 16;
// Five themes share the strip, so their cells are narrower than the others' and their names smaller.
constexpr float kThemeFont = 14;

// Each language by its own name, in the order of texts::languageKeys().
constexpr std::array<std::string_view, 9> kLanguageNames = {"English",  "Français", "Русский", "日本語", "Português",
                                                            "Italiano", "한국어",   "Deutsch", "Español"};

struct Page {
    Engine& engine;
    GameObject& face;
    SettingsPanel& panel;
};

UiLabel& caption(const Page& page, const char* text, float y) {
    return label(page.engine, page.face, "settings_caption", text, 17, palette::theme().softInk,
                 fromTopLeft(kLeft, y, kCaptionBox), Align::Start);
}

// The button is built here rather than by scene_builders::button, since it calls the component on its
// own object, so it translates its caption itself.
SettingControl& control(const Page& page, const std::string& name, std::string_view text, float fontSize,
                        const Place& at) {
    GameObject& object = page.engine.createObject(name, &page.face);
    auto& setting = object.addComponent<SettingControl>();
    auto& button = place(object.addComponent<UiButton>(), at);
    button.caption = texts::tr(text);
    button.fontSize = fontSize;
    button.cornerRadius = at.size.y / 3;
    button.color = page.panel.otherLook.face;
    button.textColor = page.panel.otherLook.text;
    button.onClick = {bind(setting, &SettingControl::choose)};
    setting.panel = &page.panel;
    setting.button = &button;
    page.panel.controls.push_back(&setting);
    return setting;
}

// A choice in cell `column` (of `columns`, `span` wide) of a strip row centred at `y`; a bar near its
// bottom edge marks it while chosen.
SettingControl& choice(const Page& page, const std::string& name, std::string_view text, Kind kind,
                       std::string_view key, std::string_view value, float y, int column, int columns, int span = 1,
                       float fontSize = kChoiceFont) {
    const float cell = (kChoicesWidth - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float width = cell * static_cast<float>(span) + kGap * static_cast<float>(span - 1);
    const float left = kChoicesLeft + (cell + kGap) * static_cast<float>(column);
    SettingControl& setting = control(page, name, text, fontSize, fromTopLeft(left, y, {width, kChoiceHeight}));
    setting.kind = kind;
    setting.key = std::string(key);
    setting.value = std::string(value);
    setting.mark = &sprite(page.engine, setting.gameObject(), "settings_mark", palette::theme().buttonText, 1,
                           {{0.5f, 1}, {0, -5}, {std::min(width * 0.4f, 48.f), 3}})
                        .gameObject();
    return setting;
}

void switchRow(const Page& page, float y) {
    struct Switch {
        const char* name;
        const char* text;
        std::string_view key;
        int absent;
    };
    static constexpr std::array<Switch, 3> kSwitches = {{
        {"sound_effects_toggle", "Sound effects", preferences::kSoundEffects, 1},
        {"music_toggle", "Music", preferences::kMusic, 1},
        {"marks_toggle", "Piece marks", preferences::kPieceMarks, 0},
    }};
    constexpr float kStep = 244;
    constexpr Vec2 kLabel{140, 34};
    constexpr Vec2 kToggle{84, 38};
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        const float left = kLeft + kStep * static_cast<float>(i);
        label(page.engine, page.face, "settings_caption", kSwitches[i].text, 17, palette::theme().ink,
              fromTopLeft(left, y, kLabel), Align::Start);
        SettingControl& setting =
            control(page, kSwitches[i].name, "On", 18, fromTopLeft(left + kLabel.x + 6, y, kToggle));
        setting.kind = Kind::Switch;
        setting.key = std::string(kSwitches[i].key);
        setting.absent = kSwitches[i].absent;
    }
}

// Three rows of four: the nine languages, then following the system over the last two cells.
float languageRows(const Page& page, float y) {
    caption(page, "Language", y);
    constexpr int kColumns = 4;
    constexpr float kRowStep = 40;
    const auto keys = texts::languageKeys();
    auto rowY = [&](int index) {
        const int row = index / kColumns;
        return y + kRowStep * static_cast<float>(row);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int index = static_cast<int>(i);
        SettingControl& setting = choice(page, "language_" + std::string(keys[i]), kLanguageNames[i], Kind::Language,
                                         preferences::kLanguage, keys[i], rowY(index), index % kColumns, kColumns);
        setting.fallback = "english";
    }
    const int next = static_cast<int>(keys.size());
    const float lastY = rowY(next);
    choice(page, "language_system", "Follow the system", Kind::SystemLanguage, preferences::kLanguageFollowsSystem, "1",
           lastY, next % kColumns, kColumns, kColumns - next % kColumns);
    return lastY;
}

void themeRow(const Page& page, float y) {
    caption(page, "Theme", y);
    const auto themes = palette::themes();
    const int columns = std::max(4, static_cast<int>(themes.size()));
    for (std::size_t i = 0; i < themes.size(); ++i) {
        SettingControl& setting =
            choice(page, "theme_" + std::string(themes[i].key), themes[i].title, Kind::Theme, preferences::kTheme,
                   themes[i].key, y, static_cast<int>(i), columns, 1, kThemeFont);
        setting.fallback = std::string(themes.front().key);
    }
}

void firstMoveRow(const Page& page, float y) {
    caption(page, "First move", y);
    struct First {
        preferences::FirstMove first;
        const char* text;
    };
    static constexpr std::array<First, 3> kFirst = {{
        {preferences::FirstMove::Random, "Random"},
        {preferences::FirstMove::Player, "You"},
        {preferences::FirstMove::Device, "The device"},
    }};
    for (std::size_t i = 0; i < kFirst.size(); ++i) {
        const std::string_view key = preferences::firstMoveKey(kFirst[i].first);
        SettingControl& setting = choice(page, "first_move_" + std::string(key), kFirst[i].text, Kind::Choice,
                                         preferences::kFirstMove, key, y, static_cast<int>(i), 4);
        setting.fallback = std::string(preferences::firstMoveKey(preferences::FirstMove::Random));
    }
}

}  // namespace

void settingsPage(Engine& engine, const home& menu) {
    const Card card = scene_builders::card(engine, "Panel_settings", kPageSize, {.modal = false});
    auto& panel = card.root.addComponent<SettingsPanel>();
    panel.chosenLook = {palette::theme().playAgain, palette::theme().buttonText};
    panel.otherLook = {palette::theme().quietButton, palette::theme().ink};
    panel.builtTheme = std::string(palette::theme().key);
    heading(engine, card.face, "settings_title", "Settings");

    const Page page{engine, card.face, panel};
    switchRow(page, 96);
    const float lastLanguageRow = languageRows(page, 146);
    themeRow(page, lastLanguageRow + 48);
    firstMoveRow(page, lastLanguageRow + 92);
    menuButton(engine, card.face, menu, "settings_back_btn", &home::back_btn, "Back", quietLook(),
               {{0.5f, 1}, {0, -34}, {180, 46}});
}

}  // namespace vantoro
