// Every screen of the game, at phone and desktop sizes in both orientations and in four languages, read
// as a player sees it: controls big enough for a finger and apart, texts readable, everything on the
// screen and inside its card, nothing overlapping. The same screens at three times the density lay out
// the same in logical pixels, and no window size from tiny to huge puts a control off the screen.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "ads/prompts/ad_loading.h"
#include "app/class_wide_state.h"
#include "common/preferences.h"
#include "common/texts.h"
#include "game/multiple_players.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_banner_view.h"
#include "platform/device/fixed_device_info.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/scenes.h"
#include "shell/home.h"
#include "shell/tessera_engine.h"
#include "support/fake_http_client.h"
#include "support/game_fonts.h"
#include "support/sandbox_ads.h"
#include "support/screen_layout.h"

namespace vantoro::screen_layout_test {
namespace {

constexpr double kFrame = 1.0 / 60;

// One app launch at a logical size and density, in a stored language.
class Screen {
public:
    Screen(Vec2 logical, float density, std::string_view language)
        : fresh((resetClassWideState(), true)),
          backend(
              {static_cast<int>(std::lround(logical.x * density)), static_cast<int>(std::lround(logical.y * density))},
              kFrame),
          engine(backend, settings,
                 test_support::withSandboxAds(ads, {.seed = 1,
                                                    .fixedDeltaTime = kFrame,
                                                    .assetsDir = VANTORO_ASSETS,
                                                    .services = {.http = &http, .device = &device},
                                                    .config = {.configUrl = std::string(kConfigServer)}})) {
        // The maker's orders, so the banners show wherever a page asks for one.
        http.setReply(std::string(kConfigServer) + std::string(AdEngine::kBannerPath), HttpResult::ok("3#4#6"));
        http.setReply(std::string(kConfigServer) + std::string(AdEngine::kInterstitialPath), HttpResult::ok("3#4#6~1"));
        http.setReply(std::string(kConfigServer) + std::string(AdEngine::kRewardedPath), HttpResult::ok("3#4#6"));
        backend.setDensity(density);
        settings.setString(preferences::kLanguage, std::string(language));
        settings.setInt(preferences::kPrivacyConsent, 0);
        registerScenes(engine);
    }

    void load(const char* scene) {
        engine.loadScene(scene);
        step(2);
    }
    // A page that wants a banner once the banner has come: the first request loads it, the next one shows it,
    // as when the player has been to a page with one before.
    void bannerComes() {
        step(60);
        if (AdEngine::_instance) AdEngine::_instance->UnHideAds();
        step(60);
    }
    // A launch as a player makes it: the start-up scene, with the ad engine and its prompts, then home.
    void launch() {
        engine.loadScene("startup");
        step(150);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    [[nodiscard]] GameObject* shown(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name && o->activeInHierarchy()) return o;
        return nullptr;
    }
    [[nodiscard]] GameObject* any(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    void pressAt(Vec2 at) {
        backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        step();
        backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        step(2);
    }
    void tap(std::string_view name) {
        GameObject* o = shown(name);
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        pressAt(o->getComponent<Widget>()->screenRect().centre());
    }
    void back() {
        backend.queue({.type = InputEventType::Back, .position = {}, .count = 0, .text = {}});
        step(2);
    }
    void show(std::string_view name) {
        GameObject* o = any(name);
        ASSERT_NE(o, nullptr) << name;
        o->setActive(true);
        step(2);
    }
    // A two-player match to a win of the first side, in the first column.
    void playToAWin() {
        for (const int column : {0, 1, 0, 1, 0, 1, 0}) {
            const Camera& cam = *engine.mainCamera();
            pressAt(cam.worldToScreen({static_cast<float>(column), cam.gameObject().position().y, 0}));
            step(90);
        }
        step(240);
    }

    static constexpr std::string_view kConfigServer = "https://config.test";

    bool fresh;  // each screen is a launch of its own: the game's class-wide state as a new process has it
    HeadlessBackend backend;
    MemorySettings settings;
    FakeHttpClient http;
    FixedDeviceInfo device{DeviceFacts{.reachable = true}};
    SandboxAdNetworks ads;
    Engine engine;
};

struct ScreenCase {
    const char* name;
    std::function<void(Screen&)> open;
    const char* expect;  // an object that must be on screen once it is open
};

// gtest names a case by its screen.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

void twoPlayers() {
    home::isSinglePlayer = false;
    multiplePlayers::stringToEdit = "Alexandria";
    multiplePlayers::stringToEdit2 = "Maximilian";
}

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> all = {
        {"splash",
         [](Screen& s) {
             // Over the home page it loads at once, as on every launch after the first.
             s.engine.loadScene("startup");
             s.step(3);
         },
         "splashCover"},
        {"consent",
         [](Screen& s) {
             s.settings.setInt(preferences::kPrivacyConsent, 1);
             s.load("startup");
             s.step(90);
         },
         "privacy_policy_prompt"},
        {"home", [](Screen& s) { s.launch(); }, "Panel_home"},
        {"help",
         [](Screen& s) {
             s.launch();
             s.tap("help_btn");
             s.bannerComes();
         },
         "Panel_help"},
        {"tutorial",
         [](Screen& s) {
             s.launch();
             s.tap("play_btn");
             s.bannerComes();
         },
         "Panel_tutorial"},
        {"players",
         [](Screen& s) {
             s.launch();
             s.tap("play_btn");
             s.tap("tut_nxt_btn");
             s.bannerComes();
         },
         "Panel_players"},
        {"names",
         [](Screen& s) {
             s.launch();
             s.tap("play_btn");
             s.tap("tut_nxt_btn");
             s.tap("multiPlayer_btn");
             s.bannerComes();
         },
         "Panel_enterName"},
        {"leaving",
         [](Screen& s) {
             s.launch();
             s.back();
             s.bannerComes();
         },
         "Panel_exit"},
        {"privacy",
         [](Screen& s) {
             s.load("home");
             s.tap("privacy_open");
         },
         "privacy_policy_prompt"},
        {"statistics",
         [](Screen& s) {
             s.load("home");
             s.tap("stats_btn");
         },
         "Panel_statistics"},
        {"statistics_reset",
         [](Screen& s) {
             s.load("home");
             s.tap("stats_btn");
             s.tap("stats_reset_btn");
         },
         "stats_reset_prompt"},
        {"settings",
         [](Screen& s) {
             s.load("home");
             s.tap("settings_btn");
         },
         "Panel_settings"},
        {"claim",
         [](Screen& s) {
             s.launch();
             AdEngine::startappReward = true;
             s.step(2);
         },
         "VideoAddCongoPrompt"},
        {"loading",
         [](Screen& s) {
             s.launch();
             s.show("LoadingPrompt");
         },
         "LoadingPrompt"},
        {"interstitial_loading",
         [](Screen& s) {
             s.launch();
             // Held up, as while an interstitial loads: with no ad in flight the prompt would go at once.
             s.any("AdLoading")->getComponent<AdLoading>()->setEnabled(false);
             s.show("InterLoadingPrompt");
         },
         "InterLoadingPrompt"},
        {"apology",
         [](Screen& s) {
             s.launch();
             s.show("SorryPrompt");
         },
         "SorryPrompt"},
        {"match_one_player",
         [](Screen& s) {
             home::isSinglePlayer = true;
             s.load("game");
         },
         "main_btn"},
        {"match_two_players",
         [](Screen& s) {
             twoPlayers();
             s.load("game");
         },
         "main_btn"},
        {"leave_match",
         [](Screen& s) {
             home::isSinglePlayer = true;
             s.load("game");
             s.back();
         },
         "leave_match_prompt"},
        {"game_over",
         [](Screen& s) {
             twoPlayers();
             s.load("game");
             s.playToAWin();
         },
         "gameOver_prompt"},
    };
    return all;
}

// Logical sizes: phones and tablets held upright and turned, and desktop windows up to the largest laptop.
constexpr Vec2 kSizes[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932},  {480, 800}, {768, 1024}, {568, 320},
                           {640, 360}, {844, 390}, {932, 430}, {1024, 768}, {800, 480}, {1280, 720}, {1280, 800}};
constexpr const char* kLanguages[] = {"english", "german", "japenese", "russian"};

std::string sizeName(Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

class ScreenLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    void TearDown() override { texts::useLanguage("english"); }
};

TEST_P(ScreenLayout, KeepsEveryRuleAtEverySizeInEveryLanguage) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    const ScreenCase& screen = GetParam();
    for (const Vec2 size : kSizes) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(sizeName(size) + " " + language);
            Screen s(size, 1, language);
            screen.open(s);
            ASSERT_NE(s.shown(screen.expect), nullptr) << screen.expect << " is open";
            test_support::LayoutRules rules;
            for (const BannerStrip& strip :
                 bannerStrips(s.ads, s.engine.screenSize(), s.engine.uiScale(), s.engine.density()))
                rules.obstacles.push_back(strip.rect);
            for (const std::string& fault : test_support::layoutFaults(s.engine, fonts, rules)) ADD_FAILURE() << fault;
        }
    }
}

// What a screen shows, as logical rectangles of its controls, the same at any density.
std::vector<std::pair<std::string, Rect>> logicalControls(const Engine& engine) {
    std::vector<std::pair<std::string, Rect>> out;
    const float d = engine.density();
    for (const Widget* w : engine.widgets()) {
        const Rect r = w->screenRect();
        out.emplace_back(w->gameObject().name(), Rect{r.x / d, r.y / d, r.w / d, r.h / d});
    }
    return out;
}

TEST_P(ScreenLayout, LaysOutTheSameInLogicalPixelsAtThreeTimesTheDensity) {
    const ScreenCase& screen = GetParam();
    for (const Vec2 size : {Vec2{390, 844}, Vec2{844, 390}}) {
        SCOPED_TRACE(sizeName(size));
        Screen plain(size, 1, "english");
        screen.open(plain);
        Screen dense(size, 3, "english");
        screen.open(dense);
        const auto a = logicalControls(plain.engine);
        const auto b = logicalControls(dense.engine);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].first, b[i].first);
            EXPECT_NEAR(a[i].second.x, b[i].second.x, 0.01f) << a[i].first;
            EXPECT_NEAR(a[i].second.y, b[i].second.y, 0.01f) << a[i].first;
            EXPECT_NEAR(a[i].second.w, b[i].second.w, 0.01f) << a[i].first;
            EXPECT_NEAR(a[i].second.h, b[i].second.h, 0.01f) << a[i].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             return std::string(param.param.name);
                         });

// A window dragged to any size, in steps, with the game going on: no crash, every control on the screen.
TEST(ScreenResize, AnySizeFromTinyToHugeKeepsEveryControlOnScreen) {
    for (const char* scene : {"home", "game"}) {
        SCOPED_TRACE(scene);
        home::isSinglePlayer = true;
        Screen s({800, 480}, 1, "english");
        s.load(scene);
        for (int w = 200; w <= 4000; w += 450) {
            for (int h = 200; h <= 4000; h += 550) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
                s.backend.setScreenSize({w, h});
                s.step(2);
                const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
                for (const Widget* widget : s.engine.widgets()) {
                    if (!dynamic_cast<const UiButton*>(widget)) continue;
                    const Rect r = widget->screenRect();
                    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screen.w + 0.5f &&
                                r.y + r.h <= screen.h + 0.5f)
                        << widget->gameObject().name();
                }
            }
        }
        EXPECT_EQ(s.engine.sceneName(), scene) << "the game plays on";
    }
}

}  // namespace
}  // namespace vantoro::screen_layout_test
