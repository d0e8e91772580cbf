// The home menu's statistics and settings pages and its keys, on the real scenes: the table read from the
// stored record and the reset behind its question; each setting stored by its control and shown chosen
// after a new build, and the personalised ads switch reaching the ad networks; a new language or theme
// building the menu again with the settings open and nothing of the launch run twice; the system's
// language mapped to a stored one; F1, Enter and the back key.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "ads/prompts/ad_co_video_ad_calling.h"
#include "common/preferences.h"
#include "common/texts.h"
#include "platform/ads/ad_callback_log.h"
#include "platform/analytics/memory_analytics.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/device/fixed_device_info.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/palette.h"
#include "scenes/scenes.h"
#include "shell/home.h"
#include "shell/system_language_key.h"
#include "shell/tessera_engine.h"
#include "support/game_fonts.h"
#include "support/sandbox_ads.h"

namespace vantoro::home_pages_test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The defaults start straight on the home scene; a test that needs the launch itself passes
// "startup" and runs frames until the home scene is reached.
struct AppOptions {
    const char* firstScene = "home";
    Size screen{800, 480};
    SystemLanguage systemLanguage = SystemLanguage::English;
};

// The app's three scenes, built in the stored language and theme, on a headless engine.
class App {
public:
    // The engine is given the backend, the settings, the ad networks and pointers to the analytics
    // and device objects, so all of them have to be built before it.
    explicit App(const AppOptions& options = {})
        : backend(options.screen, kFrame),
          device(DeviceFacts{.language = options.systemLanguage}),
          engine(backend, settings,
                 test_support::withSandboxAds(ads, {.seed = 1,
                                                    .fixedDeltaTime = kFrame,
                                                    .assetsDir = VANTORO_ASSETS,
                                                    .services = {.analytics = &analytics, .device = &device}})) {
        // Written before the first scene loads, so the scene finds it while it is being built. The
        // launch tests read the same 0 back after the menu has been rebuilt.
        settings.setInt("isPrivacyPolicy", 0);
        registerScenes(engine);
        engine.loadScene(options.firstScene);
        // One frame runs here so that a test can look up and tap controls as soon as the App
        // exists.
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    // Returns the first active object of that name. An object that exists but is hidden, itself or
    // through a parent, counts as absent and gives null.
    [[nodiscard]] GameObject* object(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name && o->activeInHierarchy()) return o;
        return nullptr;
    }
    [[nodiscard]] bool shown(std::string_view name) const { return object(name) != nullptr; }
    // Presses and releases at the centre of the control over three frames: move and down in the
    // first, up in the second, and one more so that what the release set off is in place before
    // the test looks.
    void tap(std::string_view name) {
        GameObject* o = object(name);
        // A fatal assertion leaves just this helper, not the test that called it, so the test
        // carries on and its later checks fail as well.
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        const Vec2 at = o->getComponent<Widget>()->screenRect().centre();
        backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        step();
        backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        step(2);
    }
    // The key code travels in the event's count field. back() names no key, so the default goes
    // along with it. One frame runs, against the three of tap(), which is why some tests add a
    // step() after a key.
    void press(InputEventType type, Key key = Key::H) {
        backend.queue({.type = type, .position = {}, .count = static_cast<int>(key), .text = {}});
        step();
    }
    void key(Key key) { press(InputEventType::Key, key); }
    void back() { press(InputEventType::Back); }
    // A missing or hidden label gives "(none)" rather than an empty string, so a failed comparison
    // shows that the label was not there.
    [[nodiscard]] std::string text(std::string_view name) const {
        const GameObject* o = object(name);
        const auto* l = o ? o->getComponent<UiLabel>() : nullptr;
        return l ? l->text : "(none)";
    }
    // The control must be on screen and carry a UiButton, as neither lookup is checked for null.
    // Take the reference again after a rebuild of the menu, which replaces the widgets.
    [[nodiscard]] const UiButton& button(std::string_view name) const {
        return *object(name)->getComponent<UiButton>();
    }
    // Counts over everything logged since this App was built, since each App has its own analytics
    // object. This one matches the kind of event; events() matches its name.
    [[nodiscard]] int kinds(AnalyticsEventKind kind) const {
        int n = 0;
        for (const auto& e : analytics.events())
            if (e.kind == kind) ++n;
        return n;
    }
    [[nodiscard]] int events(std::string_view name) const {
        int n = 0;
        for (const auto& e : analytics.events())
            if (e.name == name) ++n;
        return n;
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the engine comes last and what it refers to outlives it.
    HeadlessBackend backend;
    MemorySettings settings;
    MemoryAnalytics analytics;
    FixedDeviceInfo device;
    SandboxAdNetworks ads;
    Engine engine;
};

TEST(StatisticsPage, ShowsTheStoredRecordAndZerosForOpponentsNotPlayed) {
    App app;
    // Stored after the menu was built, so the page has to read the record when it opens; figures
    // taken while the scene loaded would all be zero here.
    app.settings.storeStatistics({{"hard", {7, 4, 2, 1, 0, 3}}, {"two_players", {2, 1, 1, 0, 1, 1}}});
    app.tap("stats_btn");
    ASSERT_TRUE(app.shown("Panel_statistics"));
    EXPECT_FALSE(app.shown("Panel_home"));
    const std::vector<std::pair<std::string, std::array<const char*, 6>>> rows = {
        {"hard", {"7", "4", "2", "1", "0", "3"}},
        {"two_players", {"2", "1", "1", "0", "1", "1"}},
        {"random", {"0", "0", "0", "0", "0", "0"}},
        {"perfect", {"0", "0", "0", "0", "0", "0"}},
    };
    // The labels are named after opponent and column, so stats_hard_1 must read "4". "random" and
    // "perfect" have no entry in the record and must still show six zeros, not blanks.
    for (const auto& [opponent, figures] : rows)
        for (std::size_t i = 0; i < figures.size(); ++i)
            EXPECT_EQ(app.text("stats_" + opponent + "_" + std::to_string(i)), figures[i]) << opponent << " " << i;
    // Looks at the text drawn in the last frame rather than at the widgets, so a heading that
    // exists but is not drawn fails.
    for (const char* title : {"Random", "Easy", "Medium", "Hard", "Perfect", "Two players", "Played", "Best"})
        EXPECT_TRUE(app.engine.lastFrame().containsText(title)) << title;
    app.tap("stats_back_btn");
    EXPECT_TRUE(app.shown("Panel_home"));
    EXPECT_FALSE(app.shown("Panel_statistics"));
}

TEST(StatisticsPage, ResetAsksFirstAndCancelKeepsTheRecord) {
    const Statistics record = {{"easy", {3, 3, 0, 0, 3, 3}}};
    struct Case {
        const char* answer;  // a control, or "back" for the back key
        bool cleared;
    };
    // Each answer gets a new App with the record stored afresh, so the clearing case cannot affect
    // the others.
    for (const Case& c : {Case{"stats_reset_no", false}, Case{"back", false}, Case{"stats_reset_yes", true}}) {
        SCOPED_TRACE(c.answer);
        App app;
        app.settings.storeStatistics(record);
        app.tap("stats_btn");
        app.tap("stats_reset_btn");
        EXPECT_TRUE(app.shown("stats_reset_prompt"));
        EXPECT_EQ(app.settings.statistics(), record) << "nothing cleared before the answer";
        // The page's own back button is still there under the question and is pressed on purpose:
        // the press must not reach it, or the page would close with the question unanswered.
        app.tap("stats_back_btn");
        EXPECT_TRUE(app.shown("Panel_statistics")) << "the question takes every press";
        if (std::string_view(c.answer) == "back")
            app.back();
        else
            app.tap(c.answer);
        EXPECT_FALSE(app.shown("stats_reset_prompt"));
        EXPECT_TRUE(app.shown("Panel_statistics")) << "the page stays";
        // Clearing leaves an empty record, not an entry of zeros, and the label below must show
        // "0" from that at once, without the page being opened again.
        EXPECT_EQ(app.settings.statistics(), c.cleared ? Statistics{} : record);
        EXPECT_EQ(app.text("stats_easy_0"), c.cleared ? "0" : "3");
        // The back key must be used up by the topmost layer: first the question, then the page. If
        // a press went further, the flag of the exit prompt would be raised.
        EXPECT_FALSE(tessera_engine::is_show_prompt);
        app.back();
        EXPECT_TRUE(app.shown("Panel_home")) << "a second back closes the page";
        EXPECT_FALSE(tessera_engine::is_show_prompt);
    }
}

// Upright, the pages reach from the top of the screen to its foot however tall the phone, their rows
// spread down them in order and the way back at the foot; a phone no taller than the design keeps the
// design's page.
TEST(UprightPages, FillTallPhonesWithTheirRowsSpreadInOrder) {
    // The first two screens are about 2.16 times as high as wide against 1.78 for the design, so
    // the page has height to fill; 360x640 has the design's own shape and nothing to spare.
    struct Case {
        Size screen;
        bool taller;  // than the 360x640 design is, for its width
    };
    for (const Case c : {Case{{390, 844}, true}, Case{{430, 932}, true}, Case{{360, 640}, false}}) {
        for (const char* page : {"Panel_statistics", "Panel_settings"}) {
            SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h) + " " + page);
            App app({.firstScene = "home", .screen = c.screen, .systemLanguage = SystemLanguage::English});
            app.tap(std::string_view(page) == "Panel_statistics" ? "stats_btn" : "settings_btn");
            const Rect card = app.object(page)->findChild("card")->getComponent<UiPanel>()->screenRect();
            // Screen pixels for one design unit; the margins and heights below are given in design
            // units and multiplied by it.
            const float design = app.engine.uiScale();
            const auto screenH = static_cast<float>(c.screen.h);
            EXPECT_NEAR(card.y, 12 * design, 1) << "from the top";
            // On a tall phone the card leaves 12 units at the foot as at the top. At the design's
            // shape that comes to 640 - 2 * 12 = 616, the height expected in the other branch.
            if (c.taller)
                EXPECT_NEAR(card.y + card.h, screenH - 12 * design, 1) << "to the foot";
            else
                EXPECT_NEAR(card.h, 616 * design, 1) << "the design's page";
            // The control taken as the lowest on each page; on the statistics page it is the sixth
            // figure of the last opponent.
            const char* last =
                std::string_view(page) == "Panel_statistics" ? "stats_two_players_5" : "first_move_device";
            const char* back = std::string_view(page) == "Panel_statistics" ? "stats_back_btn" : "settings_back_btn";
            const Rect lastRow = app.object(last)->getComponent<Widget>()->screenRect();
            EXPECT_LT(lastRow.y + lastRow.h, card.y + card.h);
            // The last row must end in the lowest fifth of the card. On a card 616 high that is
            // below 492.8, so rows left bunched at the top fail even though they are inside the
            // card.
            EXPECT_GT(lastRow.y + lastRow.h, card.y + card.h * 0.8f) << "the rows spread down the page";
            if (std::string_view(page) == "Panel_statistics") {
                const Rect backRect = app.object(back)->getComponent<Widget>()->screenRect();
                EXPECT_GT(backRect.y, lastRow.y + lastRow.h) << "the way back below the table, at the foot";
                // Allows the button's lower edge to stand between 2 and 6 design units above the
                // foot of the card.
                EXPECT_NEAR(backRect.y + backRect.h, card.y + card.h - 4 * design, 2 * design);
            }
        }
    }
}

// What each control stores; a switch turns over what is stored, from its default when nothing is.
TEST(SettingsPage, EachControlStoresItsValueAndShowsItChosenAfterANewBuild) {
    struct Case {
        std::string control;
        std::string_view key;
        SettingValue value;
    };
    // The expected values follow from the defaults: sound, music and personalised ads start on, so
    // one tap stores 0, while the piece marks start off and one tap stores 1. The choices store
    // their key as a string, and following the system stores 1 in a key of its own.
    const Case cases[] = {
        {"sound_effects_toggle", preferences::kSoundEffects, 0},
        {"music_toggle", preferences::kMusic, 0},
        {"marks_toggle", preferences::kPieceMarks, 1},
        {"personalised_ads_toggle", preferences::kPersonalisedAds, 0},
        {"first_move_player", preferences::kFirstMove, std::string("player")},
        {"first_move_device", preferences::kFirstMove, std::string("device")},
        {"first_move_random", preferences::kFirstMove, std::string("random")},
        {"language_english", preferences::kLanguage, std::string("english")},
        {"language_german", preferences::kLanguage, std::string("german")},
        {"language_japenese", preferences::kLanguage, std::string("japenese")},
        {"language_system", preferences::kLanguageFollowsSystem, 1},
        {"theme_" + std::string(palette::themes().back().key), preferences::kTheme,
         std::string(palette::themes().back().key)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        App app;
        // Starts from a known choice, so "player" and "random" have to replace it, and tapping
        // "device" has to leave the chosen value as it is rather than turn it off.
        if (c.key == preferences::kFirstMove) app.settings.setString(preferences::kFirstMove, "device");
        app.tap("settings_btn");
        app.tap(c.control);
        EXPECT_EQ(app.settings.get(c.key), c.value);
        // Holds for the language and theme rows too, although those choices build the whole menu
        // again; the frames that tap() runs after the release give it time for that.
        ASSERT_TRUE(app.shown("Panel_settings"));
        // A switch says what it stores; a choice stands out in the chosen colour, with its bar.
        auto showsTheValue = [&] {
            // The button is looked up again at each call, because a rebuild destroys the old one.
            // The chosen colour is read at the same moment, so after a theme change it is compared
            // with the new theme.
            const UiButton& b = app.button(c.control);
            if (c.control.ends_with("_toggle")) return b.caption == (c.value == SettingValue{1} ? "On" : "Off");
            return b.color == palette::theme().playAgain && app.object(c.control)->findChild("settings_mark") &&
                   app.object(c.control)->findChild("settings_mark")->activeSelf();
        };
        EXPECT_TRUE(showsTheValue()) << "at once";

        // The next launch shows what was stored.
        app.engine.loadScene("home");
        // Loading the scene again on the same settings stands for the next launch: the controls
        // are new and can know their state just from the store.
        app.step();
        app.tap("settings_btn");
        EXPECT_TRUE(showsTheValue()) << "after a new build";
    }
}

TEST(SettingsPage, ASwitchSaysOnOrOffAndTurnsBackOn) {
    App app;
    app.tap("settings_btn");
    EXPECT_EQ(app.button("music_toggle").caption, "On");
    EXPECT_EQ(app.button("marks_toggle").caption, "Off");
    app.tap("music_toggle");
    EXPECT_EQ(app.button("music_toggle").caption, "Off");
    app.tap("music_toggle");
    // With -1 as the fallback, a key that was removed instead of set to 1 would show up.
    EXPECT_EQ(app.settings.getInt(preferences::kMusic, -1), 1);
    EXPECT_EQ(app.button("music_toggle").caption, "On");
}

// From a real launch, the switch reaches the ad networks: off, each hears that the player has not
// consented; on again, that they have.
TEST(SettingsPage, ThePersonalisedAdsSwitchReachesEveryAdNetwork) {
    App app({.firstScene = "startup", .screen = {800, 480}, .systemLanguage = SystemLanguage::English});
    // 70 frames of 1/60 second are about 1.17 seconds, enough for the launch to hand over to the
    // home scene, which the next line confirms.
    app.step(70);
    ASSERT_EQ(app.engine.sceneName(), "home");
    // Counts the consent calls in the log shared by the sandbox networks, whichever network
    // received them.
    auto told = [&](bool consented) {
        return std::count_if(app.ads.clock().calls().begin(), app.ads.clock().calls().end(), [&](const AdRecord& r) {
            return r.name == "setPrivacyConsent" && r.consent == consented;
        });
    };
    // The launch may already have told the networks something, so the checks below count from here
    // rather than from zero.
    const auto refusals = told(false);
    const auto consents = told(true);
    app.tap("settings_btn");
    app.tap("personalised_ads_toggle");
    EXPECT_EQ(app.button("personalised_ads_toggle").caption, "Off");
    // Exactly three more calls, one for each network: a network left out and a network told twice
    // both fail.
    EXPECT_EQ(told(false), refusals + 3);
    app.tap("personalised_ads_toggle");
    EXPECT_EQ(app.settings.getInt(preferences::kPersonalisedAds, -1), 1);
    EXPECT_EQ(told(true), consents + 3);
}

// Exactly one language control is chosen: following the system, or the stored language.
TEST(SettingsPage, ChoosingALanguageStopsFollowingTheSystem) {
    App app({.firstScene = "home", .screen = {800, 480}, .systemLanguage = SystemLanguage::Italian});
    // Collects all language controls drawn in the chosen colour. Comparing the whole list means
    // that none chosen, or two at once, fails as well as the wrong one.
    auto chosen = [&] {
        std::vector<std::string> out;
        for (const GameObject* o : app.engine.liveObjects())
            if (o->name().starts_with("language_") && o->getComponent<UiButton>()->color == palette::theme().playAgain)
                out.push_back(o->name());
        return out;
    };
    app.tap("settings_btn");
    // The device is set to Italian, yet the menu is in English: the system's language has no
    // effect until the player asks for it.
    EXPECT_EQ(chosen(), std::vector<std::string>{"language_english"}) << "nothing stored: English";
    app.tap("language_system");
    // Following the system stores two things: the language it led to and the flag that says to
    // follow. The next step depends on both.
    EXPECT_EQ(app.settings.getString(preferences::kLanguage), "italian");
    EXPECT_EQ(app.settings.getInt(preferences::kLanguageFollowsSystem), 1);
    EXPECT_EQ(chosen(), std::vector<std::string>{"language_system"});
    // Picks the language already in use, so the text does not change and the flag is what has to:
    // it must drop to 0 and the mark must move from "system" to "italian".
    app.tap("language_italian");
    EXPECT_EQ(app.settings.getInt(preferences::kLanguageFollowsSystem, -1), 0);
    EXPECT_EQ(chosen(), std::vector<std::string>{"language_italian"});
}

// From a real launch: the menu built again in the new look reopens the settings, and the launch's own work
// (consent, game start, the scene change, the ad engine, the shell) is not done again.
TEST(SettingsPage, ANewLanguageOrThemeBuildsTheMenuAgainWithTheSettingsOpen) {
    struct Case {
        std::string control;
        std::string language;
        std::string theme;
    };
    const std::string lastTheme(palette::themes().back().key);
    // The three ways to a new look: a language picked by name, the device's Korean picked by
    // following the system, and another theme with the language left in English.
    const Case cases[] = {
        {"language_france", "france", std::string(palette::themes().front().key)},
        {"language_system", "korean", std::string(palette::themes().front().key)},
        {"theme_" + lastTheme, "english", lastTheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        App app({.firstScene = "startup", .screen = {800, 480}, .systemLanguage = SystemLanguage::Korean});
        app.step(70);  // the splash is down
        ASSERT_EQ(app.engine.sceneName(), "home");
        // The shell and the ad engine are kept as pointers to prove that they survive the rebuild
        // as the same objects.
        const GameObject* shell = app.object("tessera_engine");
        const auto* adEngine = AdEngine::_instance;
        // The menu is compared by serial number and not by address, since a new object can be
        // given the address of a destroyed one.
        const std::uint64_t homeSerial = app.object("home")->serial();
        app.tap("settings_btn");
        app.tap(c.control);
        app.step();
        EXPECT_EQ(texts::language(), c.language);
        EXPECT_EQ(palette::theme().key, c.theme);
        // If the table held a single theme, its first and last would be the same and the theme
        // case would change nothing, so no rebuild is asked for then.
        if (c.language != "english" || c.theme != palette::themes().front().key) {
            EXPECT_NE(app.object("home")->serial(), homeSerial) << "built again";
        }
        EXPECT_TRUE(app.shown("Panel_settings"));
        EXPECT_FALSE(app.shown("Panel_home"));
        EXPECT_EQ(app.button(c.control).color, palette::theme().playAgain);
        // The camera takes its background from the theme as well; left as it was, the new menu
        // would stand on the old colour.
        EXPECT_EQ(app.object("Main Camera")->getComponent<Camera>()->background, palette::theme().background);
        EXPECT_EQ(app.object("tessera_engine"), shell) << "the shell outlives the build";
        EXPECT_EQ(AdEngine::_instance, adEngine);
        EXPECT_FALSE(app.shown("privacy_policy_prompt")) << "no consent asked again";
        EXPECT_EQ(app.settings.getInt("isPrivacyPolicy", -1), 0);
        EXPECT_EQ(app.kinds(AnalyticsEventKind::GameStart), 1);
        // The one change counted is the launch reaching the home scene. The rebuild loads that
        // scene again and must not add to it.
        EXPECT_EQ(app.events("Scene Change"), 1) << "the new look is no scene change";
        app.back();
        EXPECT_TRUE(app.shown("Panel_home"));
        // Leaves for the game and returns, to show that opening the settings after a rebuild
        // happens once: if the request stayed set, this return would land on the settings page.
        app.engine.loadScene("game");
        app.step(2);
        app.engine.loadScene("home");
        app.step(2);
        EXPECT_TRUE(app.shown("Panel_home")) << "a later return opens the home page";
        // One from the launch, one to the game and one back make three.
        EXPECT_EQ(app.events("Scene Change"), 3);
    }
}

// A phone turned on its side has no room for the captions of the languages and themes, which name
// themselves; they come back when it turns upright or the window grows, and every control stays.
TEST(SettingsPage, TheCaptionsACompactScreenLeavesOutComeBackWhenItTurns) {
    App app;
    app.tap("settings_btn");
    // Hidden captions are skipped, so it makes no difference to the test whether a compact screen
    // hides a caption or does without the object.
    auto captions = [&] {
        std::vector<std::string> out;
        for (const GameObject* o : app.engine.liveObjects())
            if (o->name() == "settings_caption" && o->activeInHierarchy())
                out.push_back(o->getComponent<UiLabel>()->text);
        return out;
    };
    auto controls = [&] {
        return std::count_if(app.engine.widgets().begin(), app.engine.widgets().end(),
                             [](const Widget* w) { return dynamic_cast<const UiButton*>(w) != nullptr; });
    };
    // Taken before the first turn. Each later screen must have the same number of buttons, so a
    // compact layout may drop captions but not controls.
    const auto everyControl = controls();
    struct Turn {
        Size screen;
        bool namesTheGroups;
    };
    // Roomy and cramped screens alternate, so the two captions have to go and come back twice
    // within one run of the page.
    for (const Turn t : {Turn{{800, 480}, true}, Turn{{568, 320}, false}, Turn{{320, 568}, true},
                         Turn{{844, 390}, false}, Turn{{1280, 800}, true}}) {
        SCOPED_TRACE(std::to_string(t.screen.w) + "x" + std::to_string(t.screen.h));
        app.backend.setScreenSize(t.screen);
        // A single frame must be enough for the page to follow the new size.
        app.step();
        const auto shown = captions();
        for (const char* group : {"Language", "Theme"})
            EXPECT_EQ(std::find(shown.begin(), shown.end(), group) != shown.end(), t.namesTheGroups) << group;
        for (const char* always : {"Sound effects", "Music", "Piece marks", "First move", "Personalised ads"})
            EXPECT_NE(std::find(shown.begin(), shown.end(), always), shown.end()) << always;
        EXPECT_EQ(controls(), everyControl);
    }
}

TEST(SystemLanguage, NearestStoredLanguage) {
    // The keys are spelled as the text table spells them, "france" and "japenese" included, since
    // they are what the settings store. Languages without a row of their own, such as Dutch, fall
    // back to English.
    const std::pair<SystemLanguage, std::string_view> cases[] = {
        {SystemLanguage::English, "english"},
        {SystemLanguage::French, "france"},
        {SystemLanguage::Russian, "russian"},
        {SystemLanguage::Japanese, "japenese"},
        {SystemLanguage::Portuguese, "portuguese"},
        {SystemLanguage::Italian, "italian"},
        {SystemLanguage::Korean, "korean"},
        {SystemLanguage::German, "german"},
        {SystemLanguage::Spanish, "spanish"},
        {SystemLanguage::Dutch, "english"},
        {SystemLanguage::ChineseSimplified, "english"},
        {SystemLanguage::Unknown, "english"},
    };
    const auto keys = texts::languageKeys();
    for (const auto& [system, key] : cases) {
        EXPECT_EQ(nearestLanguageKey(system), key) << languageName(system);
        // Guards the other side of the mapping: a key missing from the text table would fail here
        // even if both columns above agreed on it.
        EXPECT_NE(std::find(keys.begin(), keys.end(), nearestLanguageKey(system)), keys.end());
    }
}

TEST(HomeKeys, F1OpensTheHelpOnlyFromTheHomePageInFront) {
    struct Case {
        const char* what;
        void (*before)(App&);
        bool opens;
    };
    // Each case brings the App into one state before F1 is pressed. The lambdas capture nothing,
    // which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"home page", [](App&) {}, true},
        {"exit prompt", [](App& a) { a.back(); }, false},
        {"privacy page", [](App& a) { a.tap("privacy_open"); }, false},
        {"claim prompt",
         [](App& a) {
             // Raising the flag is how these tests stand in for a finished reward ad; the prompt
             // comes up in a frame after that, hence the step.
             AdEngine::startappReward = true;
             a.step();
         },
         false},
        {"statistics page", [](App& a) { a.tap("stats_btn"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App app;
        c.before(app);
        app.key(Key::F1);
        EXPECT_EQ(app.shown("Panel_help"), c.opens);
    }
}

TEST(HomeKeys, EnterOnTheNameEntryStartsTheMatchWhicheverFieldHasFocus) {
    // The empty name is the case where no field has been clicked and Enter arrives with nothing in
    // focus.
    for (const char* field : {"", "name_field_1", "name_field_2"}) {
        SCOPED_TRACE(field);
        App app;
        app.tap("play_btn");
        app.tap("tut_nxt_btn");
        app.tap("multiPlayer_btn");
        if (*field) {
            // The name fields are controls of the Gui and not widgets, so tap() cannot find them.
            // They are looked up by control name and clicked by position.
            const auto* control = [&]() -> const Gui::Control* {
                for (const auto& c : app.engine.gui().controls())
                    if (c.name == field) return &c;
                return nullptr;
            }();
            ASSERT_NE(control, nullptr);
            // The position is copied out before any frame runs, so the pointer into the list of
            // controls is not needed once the Gui has drawn again.
            const Vec2 at = control->rect.centre();
            app.backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
            app.backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
            app.step();
            app.backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
            // Queued behind the release in the same frame, so the text arrives at a field that has
            // just been clicked, and Enter then comes in the middle of an entry.
            app.backend.queue({.type = InputEventType::Text, .position = {}, .count = 0, .text = "Zoe"});
            app.step();
        }
        ASSERT_EQ(app.engine.sceneName(), "home");
        app.press(InputEventType::Enter, Key::Enter);
        app.step();
        EXPECT_EQ(app.engine.sceneName(), "game");
        // The scene alone does not tell the two kinds of match apart; this flag shows that the
        // two-player one was started.
        EXPECT_FALSE(home::isSinglePlayer);
    }
}

TEST(HomeKeys, EnterElsewhereOnTheMenuDoesNothing) {
    App app;
    // Pressed on the home page first. The tap on the play button that follows works just if the
    // page is still there, so it checks this press as well.
    app.press(InputEventType::Enter, Key::Enter);
    app.tap("play_btn");
    app.tap("tut_nxt_btn");
    // Pressed again on the page that offers the opponents, one step before the name entry where
    // Enter does start a match.
    app.press(InputEventType::Enter, Key::Enter);
    app.step();
    EXPECT_EQ(app.engine.sceneName(), "home");
}

TEST(BackKey, ClosesThePrivacyPageWithoutTheExitPrompt) {
    App app;
    app.tap("privacy_open");
    app.back();
    EXPECT_FALSE(app.shown("privacy_policy_prompt"));
    EXPECT_TRUE(app.shown("Panel_home"));
    EXPECT_FALSE(tessera_engine::is_show_prompt);
}

// The claim prompt has one control, the claim, so the back key claims: the reward is never dropped.
TEST(BackKey, OnTheClaimPromptClaimsAndClosesItAndNothingBeneathReacts) {
    for (const char* scene : {"home", "game"}) {
        SCOPED_TRACE(scene);
        // The flag is static and may still be up from an earlier test that ended with a prompt
        // open, so it is put down before the App is built.
        tessera_engine::is_show_prompt = false;
        App app({.firstScene = scene, .screen = {800, 480}, .systemLanguage = SystemLanguage::English});
        app.step(5);
        AdEngine::startappReward = true;
        app.step();
        ASSERT_TRUE(app.shown("VideoAddCongoPrompt"));
        // The amount depends on the scene in which the prompt is claimed, which is why both scenes
        // are tried.
        const int reward =
            std::string_view(scene) == "home" ? AdCoVideoAdCalling::kHomeReward : AdCoVideoAdCalling::kElsewhereReward;
        app.back();
        EXPECT_FALSE(app.shown("VideoAddCongoPrompt"));
        // The store began empty, so the total equals the reward itself; a claim counted twice
        // would give double.
        EXPECT_EQ(app.settings.getInt("Total_money"), reward);
        EXPECT_FALSE(tessera_engine::is_show_prompt) << "no exit prompt";
        EXPECT_EQ(app.engine.sceneName(), scene);
        if (std::string_view(scene) == "home") {
            EXPECT_TRUE(app.shown("Panel_home"));
            EXPECT_EQ(app.text("homeCoinsLbl"), std::to_string(reward));
        }
        // With the prompt gone, this press goes to whatever the scene does with the back key. That
        // is not checked, just that no second reward is paid.
        app.back();
        EXPECT_EQ(app.settings.getInt("Total_money"), reward) << "claimed once";
    }
}

bool inside(const Rect& inner, const Rect& outer) {
    // Half a pixel is allowed for rounding in the layout: an edge at -0.4 still counts as inside a
    // screen that starts at 0, one at -0.6 does not.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// Rectangles that touch or share up to half a pixel do not count as overlapping. If a ends at 100,
// a neighbour starting at 99.6 passes and one starting at 99 overlaps.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
}

// Landscape, compact and portrait, in every language: each control and line of the new pages and of the
// home page on screen (the home page above the banner strip; no banner shows under the others), apart
// from its neighbours, and its text within it at the size it is drawn in there.
// Each case stores a language and builds in it; the tests after these expect the interface in English.
class HomePagesLayout : public ::testing::Test {
protected:
    // Runs after a fatal assertion too, which a reset at the end of the test body would not.
    void TearDown() override { texts::useLanguage("english"); }
};

TEST_F(HomePagesLayout, EverythingFitsAndNothingOverlaps) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    for (const Size screen : {Size{800, 480}, Size{568, 320}, Size{480, 800}, Size{320, 568}}) {
        for (const std::string_view language : texts::languageKeys()) {
            for (const char* page : {"Panel_home", "Panel_statistics", "Panel_settings", "stats_reset_prompt"}) {
                // The home page on the smallest phones has a test of its own (home_own_pages_test).
                const bool smallest = screen.w * screen.h <= 568 * 320;
                // 568x320 and 320x568 have the same area, so both are left out for the home page;
                // the other pages are still checked on them.
                if (std::string_view(page) == "Panel_home" && smallest) continue;
                SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + " " + std::string(language) +
                             " " + page);
                App app({.firstScene = "home", .screen = screen, .systemLanguage = SystemLanguage::English});
                // The constructor has already built the menu in the default language, so the scene
                // is loaded a second time to be built in the stored one.
                app.settings.setString(preferences::kLanguage, std::string(language));
                app.engine.loadScene("home");
                app.step();
                // The statistics page is on the way to the reset question. For the settings the
                // test goes back home first, because their button is on the home page.
                if (std::string_view(page) != "Panel_home") app.tap("stats_btn");
                if (std::string_view(page) == "Panel_settings") {
                    app.back();
                    app.tap("settings_btn");
                }
                if (std::string_view(page) == "stats_reset_prompt") app.tap("stats_reset_btn");
                const GameObject* root = app.object(page);
                ASSERT_NE(root, nullptr);
                const float scale = app.engine.uiScale();
                // The strip is 50 design units high. At a scale of 1 an 800x480 screen leaves the
                // home page 430 pixels.
                const float banner = std::string_view(page) == "Panel_home" ? 50 * scale : 0;
                const Rect usable{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h) - banner};
                std::vector<const Widget*> items;
                for (const Widget* w : app.engine.widgets()) {
                    // Climbs the parents to keep what belongs to the page under test. The page
                    // object itself is skipped, and for the reset question the table behind it is
                    // not part of the comparison.
                    const GameObject* o = &w->gameObject();
                    while (o && o != root) o = o->parent();
                    if (!o || &w->gameObject() == root) continue;
                    const std::string& name = w->gameObject().name();
                    EXPECT_TRUE(inside(w->screenRect(), usable)) << name;
                    const Placement placed = w->placed();
                    // A font size above zero in the placement replaces the widget's own, so the
                    // text is measured at the size the layout has chosen for this screen.
                    auto drawnSize = [&](float own) { return placed.fontSize > 0 ? placed.fontSize : own; };
                    if (const auto* b = dynamic_cast<const UiButton*>(w)) {
                        // A caption must leave 8 units of its button free in all: in a button 100
                        // wide it may take up to 92.
                        EXPECT_LE(fonts.width(b->caption, drawnSize(b->fontSize)), placed.size.x - 8)
                            << name << " " << b->caption;
                        items.push_back(w);
                    } else if (const auto* l = dynamic_cast<const UiLabel*>(w);
                               l && !l->text.empty() && w->gameObject().parent()->getComponent<UiPanel>()) {
                        // Applies to labels with text that stand directly on a panel. The others
                        // are still checked for being on screen, but not for width or overlap.
                        EXPECT_LE(fonts.width(l->text, drawnSize(l->fontSize)), placed.size.x)
                            << name << " " << l->text;
                        items.push_back(w);
                    }
                }
                // The home page's title lines overlap by design; a control overlaps nothing.
                auto control = [](const Widget* w) { return dynamic_cast<const UiButton*>(w) != nullptr; };
                // Compares each pair once. On the home page two labels may overlap, so a pair
                // there counts when at least one of the two is a button; on the other pages all
                // pairs count.
                for (std::size_t i = 0; i < items.size(); ++i)
                    for (std::size_t j = i + 1; j < items.size(); ++j)
                        if (control(items[i]) || control(items[j]) || std::string_view(page) != "Panel_home") {
                            EXPECT_FALSE(overlap(items[i]->screenRect(), items[j]->screenRect()))
                                << items[i]->gameObject().name() << " and " << items[j]->gameObject().name();
                        }
            }
        }
    }
}

}  // namespace
}  // namespace vantoro::home_pages_test
