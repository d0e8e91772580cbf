#include "scenes/settings_page.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/preferences.h"
#include "common/texts.h"
#include "platform/engine/engine.h"
#include "platform/ui/widget.h"
#include "scenes/arrangement_shows.h"
#include "scenes/menu_style.h"
#include "scenes/palette.h"
#include "scenes/scene_builders.h"
#include "scenes/tall_card.h"
#include "shell/home.h"
#include "shell/settings_panel.h"

namespace vantoro {

namespace {

using namespace scene_builders;
using namespace menu_style;
using Kind = SettingControl::Kind;

// Landscape: captions in a column on the left, the choices in a strip right of them, four to a row, and
// the way back and the privacy switch beside the title.
constexpr Vec2 kPageSize{760, 396};
constexpr float kLeft = 24;
constexpr Vec2 kCaptionBox{130, 34};
constexpr float kChoicesLeft = 160;
constexpr float kChoicesWidth = 576;
constexpr float kGap = 8;
constexpr float kRowHeight = 44;
constexpr float kRowStep = kRowHeight + kGap;
constexpr float kTitleY = 44;
constexpr float kSwitchesY = 96;
constexpr float kFirstLanguageY = 148;
constexpr float kChoiceFont = 16;
// Five themes share the strip, so their cells are narrower than the others' and their names smaller.
constexpr float kThemeFont = 14;

// The page has no banner under it, so portrait and compact give it the whole screen's height.
// Portrait and compact: controls of 50 design pixels, 10 apart, so the smallest phones still give 44 and 8.
constexpr float kTallRow = 50;
constexpr float kTallGap = 10;
constexpr float kTallStep = kTallRow + kTallGap;
// Portrait: one column of groups, each under its caption, the way back beside the title.
constexpr Vec2 kPortraitPage{352, 616};
constexpr float kPortraitLeft = 8;
constexpr float kPortraitWidth = 336;
constexpr float kPortraitTitleY = 33;
constexpr float kPortraitSwitchCaptionY = 77;
constexpr float kPortraitSwitchY = 113;
constexpr float kPortraitPrivacyY = 173;
constexpr float kPortraitLanguageCaptionY = 215;
constexpr float kPortraitLanguageY = 253;
constexpr float kPortraitThemeY = 433;
constexpr float kPortraitFirstCaptionY = 535;
constexpr float kPortraitFirstY = 573;
// Compact: six rows over the whole screen, the privacy switch in the title's; the languages and themes,
// named in their own words, go without captions there.
constexpr Vec2 kCompactPage{640, 360};
constexpr float kCompactLeft = 12;
constexpr float kCompactWidth = 616;
constexpr float kCompactTitleY = 30;
constexpr float kCompactSwitchY = 90;
constexpr float kCompactLanguageY = 150;
constexpr float kCompactThemeY = 270;
constexpr float kCompactFirstY = 330;
// The narrower cells of portrait and compact take their names a size smaller.
constexpr float kSmallFont = 15;

// A place on the portrait page, spread down it as the page grows on a tall phone.
template <class W>
W& upright(W& widget, const Place& at, float fontSize = 0) {
    return inPortrait(widget, spreadDown(at, kPortraitPage.y), fontSize);
}

// Each language by its own name, in the order of texts::languageKeys().
constexpr std::array<std::string_view, 9> kLanguageNames = {"English",  "Français", "Русский", "日本語", "Português",
                                                            "Italiano", "한국어",   "Deutsch", "Español"};

// A strip of `columns` equal cells from `left`, `width` wide, `gap` apart.
struct Strip {
    float left;
    float width;
    int columns;
    float gap;

    [[nodiscard]] Place cell(float y, int column, float height, int span = 1) const {
        const float w = (width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        const float spanned = w * static_cast<float>(span) + gap * static_cast<float>(span - 1);
        return fromTopLeft(left + (w + gap) * static_cast<float>(column), y, {spanned, height});
    }
};

constexpr Strip kLandscapeStrip{kChoicesLeft, kChoicesWidth, 4, kGap};

// How far below the first row the row of choice `index` stands, `columns` to a row `step` apart.
float rowOffset(int index, int columns, float step) {
    const int row = index / columns;
    return step * static_cast<float>(row);
}

struct Page {
    Engine& engine;
    GameObject& face;
    SettingsPanel& panel;
    ArrangementShows& shows;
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

// A choice of `kind` for `value` of the setting `key`; a bar near its bottom edge marks it while chosen.
SettingControl& choice(const Page& page, const std::string& name, std::string_view text, Kind kind,
                       std::string_view key, std::string_view value, const Place& at, float fontSize = kChoiceFont) {
    SettingControl& setting = control(page, name, text, fontSize, at);
    setting.kind = kind;
    setting.key = std::string(key);
    setting.value = std::string(value);
    setting.mark = &sprite(page.engine, setting.gameObject(), "settings_mark", palette::theme().buttonText, 1,
                           {{0.5f, 1}, {0, -5}, {std::min(at.size.x * 0.4f, 48.f), 3}})
                        .gameObject();
    return setting;
}

// A switch of the setting `key`, which reads `absent` when nothing is stored, saying On or Off.
SettingControl& switchControl(const Page& page, const char* name, std::string_view key, int absent, const Place& at) {
    SettingControl& setting = control(page, name, "On", 18, at);
    setting.kind = Kind::Switch;
    setting.key = std::string(key);
    setting.absent = absent;
    return setting;
}

// The three switches: in landscape and compact a row of caption and switch pairs, in portrait three
// columns with the caption over each switch.
void switchRow(const Page& page) {
    struct Switch {
        const char* name;
        const char* text;
        std::string_view key;
        int absent;
        float portraitWidth;  // the longer captions take the wider columns
    };
    static constexpr std::array<Switch, 3> kSwitches = {{
        {"sound_effects_toggle", "Sound effects", preferences::kSoundEffects, 1, 116},
        {"music_toggle", "Music", preferences::kMusic, 1, 84},
        {"marks_toggle", "Piece marks", preferences::kPieceMarks, 0, 112},
    }};
    constexpr float kStep = 244;
    constexpr Vec2 kLabel{140, 34};
    constexpr Vec2 kToggle{84, kRowHeight};
    constexpr float kCompactStep = 212;
    constexpr Vec2 kCompactLabel{122, 30};
    constexpr Vec2 kCompactToggle{64, kTallRow};
    constexpr float kPortraitGap = 12;
    float portraitLeft = kPortraitLeft;
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        const Switch& s = kSwitches[i];
        const float left = kLeft + kStep * static_cast<float>(i);
        const float compactLeft = kCompactLeft + kCompactStep * static_cast<float>(i);
        UiLabel& text = label(page.engine, page.face, "settings_caption", s.text, 17, palette::theme().ink,
                              fromTopLeft(left, kSwitchesY, kLabel), Align::Start);
        upright(text, fromTopLeft(portraitLeft, kPortraitSwitchCaptionY, {s.portraitWidth, 18}), 14);
        inCompact(text, fromTopLeft(compactLeft, kCompactSwitchY, kCompactLabel), kSmallFont);
        SettingControl& setting =
            switchControl(page, s.name, s.key, s.absent, fromTopLeft(left + kLabel.x + 6, kSwitchesY, kToggle));
        upright(*setting.button, fromTopLeft(portraitLeft, kPortraitSwitchY, {s.portraitWidth, kTallRow}));
        inCompact(*setting.button, fromTopLeft(compactLeft + kCompactLabel.x + 6, kCompactSwitchY, kCompactToggle));
        portraitLeft += s.portraitWidth + kPortraitGap;
    }
}

// Personalised ads: in landscape and compact at the end of the title's row with the caption against the
// switch; upright a row of its own under the switches, its switch below the piece marks'.
void privacyRow(const Page& page) {
    constexpr Vec2 kToggle{84, kRowHeight};
    constexpr float kToggleLeft = kPageSize.x - kLeft - kToggle.x;
    constexpr float kCaptionLeft = 410;
    constexpr float kPortraitToggleLeft = 232;
    constexpr Vec2 kCompactToggle{64, kTallRow};
    constexpr float kCompactToggleLeft = kCompactLeft + kCompactWidth - kCompactToggle.x;
    constexpr float kCompactCaptionLeft = 300;
    const char* text = "Personalised ads";
    UiLabel& beside = label(page.engine, page.face, "settings_caption", text, 17, palette::theme().ink,
                            fromTopLeft(kCaptionLeft, kTitleY, {kToggleLeft - 6 - kCaptionLeft, 34}), Align::End);
    inCompact(beside,
              fromTopLeft(kCompactCaptionLeft, kCompactTitleY, {kCompactToggleLeft - 6 - kCompactCaptionLeft, 30}),
              kSmallFont);
    page.shows.showOnlyIn(beside.gameObject(), {Arrangement::Landscape, Arrangement::Compact});
    UiLabel& above =
        label(page.engine, page.face, "settings_caption", text, 16, palette::theme().ink,
              fromTopLeft(kLeft, kTitleY, {kPortraitToggleLeft - kTallGap - kPortraitLeft, 30}), Align::Start);
    upright(above, fromTopLeft(kPortraitLeft, kPortraitPrivacyY, {kPortraitToggleLeft - kTallGap - kPortraitLeft, 30}));
    page.shows.showOnlyIn(above.gameObject(), {Arrangement::Portrait});

    SettingControl& setting = switchControl(page, "personalised_ads_toggle", preferences::kPersonalisedAds, 1,
                                            fromTopLeft(kToggleLeft, kTitleY, kToggle));
    upright(*setting.button, fromTopLeft(kPortraitToggleLeft, kPortraitPrivacyY,
                                         {kPortraitLeft + kPortraitWidth - kPortraitToggleLeft, kTallRow}));
    inCompact(*setting.button, fromTopLeft(kCompactToggleLeft, kCompactTitleY, kCompactToggle));
}

// Landscape and portrait: three rows of four, the nine languages and then following the system over the
// last three cells; portrait's first column is the widest, for the longest name. Compact: two rows of
// six, following the system over the last three cells.
void languageRows(const Page& page) {
    UiLabel& title = caption(page, "Language", kFirstLanguageY);
    upright(title, fromTopLeft(kPortraitLeft, kPortraitLanguageCaptionY, {200, 20}), 16);
    page.shows.showOnlyIn(title.gameObject(), {Arrangement::Landscape, Arrangement::Portrait});

    constexpr Strip kCompactStrip{kCompactLeft, kCompactWidth, 6, kTallGap};
    // The names take a size smaller than elsewhere upright, so four fit a row.
    constexpr float kPortraitNameFont = 14;
    constexpr std::array<float, 4> kPortraitColumns = {96, 70, 70, 70};
    auto portraitCell = [&](int index, int span = 1) {
        float left = kPortraitLeft;
        for (int c = 0; c < index % 4; ++c) left += kPortraitColumns[static_cast<std::size_t>(c)] + kTallGap;
        float width = -kTallGap;
        for (int c = index % 4; c < index % 4 + span; ++c)
            width += kPortraitColumns[static_cast<std::size_t>(c)] + kTallGap;
        return fromTopLeft(left, kPortraitLanguageY + rowOffset(index, 4, kTallStep), {width, kTallRow});
    };
    const auto keys = texts::languageKeys();
    auto landscapeY = [](int index) { return kFirstLanguageY + rowOffset(index, 4, kRowStep); };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int index = static_cast<int>(i);
        SettingControl& setting =
            choice(page, "language_" + std::string(keys[i]), kLanguageNames[i], Kind::Language, preferences::kLanguage,
                   keys[i], kLandscapeStrip.cell(landscapeY(index), index % 4, kRowHeight));
        setting.fallback = "english";
        upright(*setting.button, portraitCell(index), kPortraitNameFont);
        inCompact(*setting.button,
                  kCompactStrip.cell(kCompactLanguageY + rowOffset(index, 6, kTallStep), index % 6, kTallRow));
    }
    const int next = static_cast<int>(keys.size());
    SettingControl& system =
        choice(page, "language_system", "Follow the system", Kind::SystemLanguage, preferences::kLanguageFollowsSystem,
               "1", kLandscapeStrip.cell(landscapeY(next), next % 4, kRowHeight, 4 - next % 4));
    upright(*system.button, portraitCell(next, 4 - next % 4), kSmallFont);
    inCompact(*system.button, kCompactStrip.cell(kCompactLanguageY + kTallStep, next % 6, kTallRow, 6 - next % 6));
}

// Portrait puts the five themes in two rows, two beside the caption and three, so the longest name has a
// wide cell.
constexpr Vec2 kPortraitThemeCaption{70, 30};
Place portraitThemeCell(int index) {
    constexpr float kPairLeft = kPortraitLeft + kPortraitThemeCaption.x + kTallGap;
    constexpr Strip kPair{kPairLeft, kPortraitLeft + kPortraitWidth - kPairLeft, 2, kTallGap};
    constexpr Strip kTriple{kPortraitLeft, kPortraitWidth, 3, kTallGap};
    if (index < 2) return kPair.cell(kPortraitThemeY, index, kTallRow);
    return kTriple.cell(kPortraitThemeY + kTallStep, index - 2, kTallRow);
}

void themeRow(const Page& page, float y) {
    UiLabel& title = caption(page, "Theme", y);
    upright(title, fromTopLeft(kPortraitLeft, kPortraitThemeY, kPortraitThemeCaption), 16);
    page.shows.showOnlyIn(title.gameObject(), {Arrangement::Landscape, Arrangement::Portrait});
    const auto themes = palette::themes();
    const int columns = std::max(4, static_cast<int>(themes.size()));
    const Strip strip{kChoicesLeft, kChoicesWidth, columns, kGap};
    const Strip compactStrip{kCompactLeft, kCompactWidth, columns, kTallGap};
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const int index = static_cast<int>(i);
        SettingControl& setting =
            choice(page, "theme_" + std::string(themes[i].key), themes[i].title, Kind::Theme, preferences::kTheme,
                   themes[i].key, strip.cell(y, index, kRowHeight), kThemeFont);
        setting.fallback = std::string(themes.front().key);
        upright(*setting.button, portraitThemeCell(index), kSmallFont);
        inCompact(*setting.button, compactStrip.cell(kCompactThemeY, index, kTallRow), kSmallFont);
    }
}

void firstMoveRow(const Page& page, float y) {
    UiLabel& title = caption(page, "First move", y);
    upright(title, fromTopLeft(kPortraitLeft, kPortraitFirstCaptionY, {200, 20}), 16);
    constexpr Vec2 kCompactCaption{130, 30};
    inCompact(title, fromTopLeft(kCompactLeft, kCompactFirstY, kCompactCaption), kSmallFont);
    struct First {
        preferences::FirstMove first;
        const char* text;
        float portraitWidth;  // the longest name takes the widest cell
    };
    static constexpr std::array<First, 3> kFirst = {{
        {preferences::FirstMove::Random, "Random", 104},
        {preferences::FirstMove::Player, "You", 82},
        {preferences::FirstMove::Device, "The device", 130},
    }};
    float portraitLeft = kPortraitLeft;
    constexpr float kCompactChoicesLeft = kCompactLeft + kCompactCaption.x + kTallGap;
    constexpr Strip kCompactStrip{kCompactChoicesLeft, kCompactLeft + kCompactWidth - kCompactChoicesLeft, 3, kTallGap};
    for (std::size_t i = 0; i < kFirst.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string_view key = preferences::firstMoveKey(kFirst[i].first);
        SettingControl& setting = choice(page, "first_move_" + std::string(key), kFirst[i].text, Kind::Choice,
                                         preferences::kFirstMove, key, kLandscapeStrip.cell(y, index, kRowHeight));
        setting.fallback = std::string(preferences::firstMoveKey(preferences::FirstMove::Random));
        upright(*setting.button, fromTopLeft(portraitLeft, kPortraitFirstY, {kFirst[i].portraitWidth, kTallRow}),
                kSmallFont);
        inCompact(*setting.button, kCompactStrip.cell(kCompactFirstY, index, kTallRow));
        portraitLeft += kFirst[i].portraitWidth + kTallGap;
    }
}

void titleAndBack(Engine& engine, GameObject& face, const home& menu) {
    UiLabel& title = heading(engine, face, "settings_title", "Settings");
    // Beside the way back, leaving the row's end to the privacy switch.
    place(title, fromTopLeft(156, kTitleY, {244, 44}));
    upright(title, {{0.5f, 0}, {0, kPortraitTitleY}, {152, 40}}, 22);
    inCompact(title, fromTopLeft(122, kCompactTitleY, {170, 40}), 26);
    UiButton& back = menuButton(engine, face, menu, "settings_back_btn", &home::back_btn, "Back", quietLook(),
                                fromTopLeft(kLeft, kTitleY, {120, kRowHeight}));
    upright(back, fromTopLeft(kPortraitLeft, kPortraitTitleY, {80, kTallRow}), 18);
    inCompact(back, fromTopLeft(kCompactLeft, kCompactTitleY, {100, kTallRow}), 18);
}

}  // namespace

void settingsPage(Engine& engine, const home& menu) {
    const Card card = scene_builders::card(engine, "Panel_settings", kPageSize, {.modal = false});
    cardInPortrait(card, kPortraitPage, {0, 0});
    auto& tall = card.root.addComponent<TallCard>();
    tall.face = &card.face;
    tall.leastHeight = kPortraitPage.y;
    cardInCompact(card, kCompactPage, {0, 0});
    auto& panel = card.root.addComponent<SettingsPanel>();
    panel.chosenLook = {palette::theme().playAgain, palette::theme().buttonText};
    panel.otherLook = {palette::theme().quietButton, palette::theme().ink};
    panel.builtTheme = std::string(palette::theme().key);
    titleAndBack(engine, card.face, menu);

    const Page page{engine, card.face, panel, card.root.addComponent<ArrangementShows>()};
    switchRow(page);
    languageRows(page);
    const float themeY = kFirstLanguageY + 3 * kRowStep;
    themeRow(page, themeY);
    firstMoveRow(page, themeY + kRowStep);
    privacyRow(page);
}

}  // namespace vantoro
