// The ad prompts and the reward offer as a player sees them, at phone, tablet and desktop sizes held either
// way, in every language the game speaks: the loading, interstitial-loading, apology and claim prompts keep
// the layout rules (controls a finger can hit, readable texts, nothing off the screen, out of its card or
// overlapping), and the reward button's and coin total's insides stay inside the pill at any size it is given.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "common/preferences.h"
#include "common/texts.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/device/fixed_device_info.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "scenes/scene_builders.h"
#include "scenes/scenes.h"
#include "support/game_fonts.h"
#include "support/sandbox_ads.h"
#include "support/screen_layout.h"

namespace vantoro::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

constexpr Vec2 kSizes[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932},  {480, 800}, {768, 1024}, {568, 320},
                           {640, 360}, {844, 390}, {932, 430}, {1024, 768}, {800, 480}, {1280, 720}};

std::string sizeName(Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

// Networks that take every full-screen request and never answer it, so a loading prompt stays up.
SandboxProfile neverAnswering() {
    SandboxProfile profile;
    for (auto& network : profile.networks)
        for (auto& format : network.formats) format.loadDelay.reset();
    return profile;
}

EngineOptions withOnlineDevice(DeviceInfo& device, EngineOptions options) {
    options.services.device = &device;
    return options;
}

// The game launched to its home menu at a logical size, in a stored language, on a device that is online.
class Launch {
public:
    Launch(Vec2 logical, std::string_view language)
        : ads(neverAnswering(), AdAccounts{}),
          backend({static_cast<int>(std::lround(logical.x)), static_cast<int>(std::lround(logical.y))}, kFrame),
          engine(
              backend, settings,
              withOnlineDevice(device, test_support::withSandboxAds(
                                           ads, {.seed = 1, .fixedDeltaTime = kFrame, .assetsDir = VANTORO_ASSETS}))) {
        settings.setString(preferences::kLanguage, std::string(language));
        settings.setInt("isPrivacyPolicy", 0);  // accepted at an earlier launch
        registerScenes(engine);
        engine.loadScene("startup");
        for (int i = 0; i < 600 && engine.sceneName() != "home"; ++i) engine.step();
        step(2);
    }
    ~Launch() { texts::useLanguage("english"); }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    [[nodiscard]] GameObject* any(std::string_view name) const {
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    void show(std::string_view name) {
        GameObject* o = any(name);
        ASSERT_NE(o, nullptr) << name;
        o->setActive(true);
    }
    [[nodiscard]] Rect rectOf(std::string_view name) const { return any(name)->getComponent<Widget>()->screenRect(); }

    SandboxAdNetworks ads;
    FixedDeviceInfo device;
    HeadlessBackend backend;
    MemorySettings settings;
    Engine engine;
};

struct PromptCase {
    const char* name;
    const char* prompt;
    std::function<void(Launch&)> open;
};

const PromptCase kPrompts[] = {
    // Each loading prompt once its close control has come up.
    {"loading", "LoadingPrompt",
     [](Launch& l) {
         AdEngine::_instance->videoAd();
         l.step(240);
         ASSERT_TRUE(l.any("LoadingPrompt")->activeInHierarchy());
     }},
    {"interstitial loading", "InterLoadingPrompt",
     [](Launch& l) {
         AdEngine::_instance->fullAd();
         l.step(240);
         ASSERT_TRUE(l.any("InterLoadingPrompt")->activeInHierarchy());
     }},
    {"apology", "SorryPrompt", [](Launch& l) { l.show("SorryPrompt"); }},
    {"claim, with the notice of a claim not saved", "VideoAddCongoPrompt",
     [](Launch& l) {
         AdEngine::startappReward = true;
         l.step(2);
         l.show("notSavedLbl");
     }},
};

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// Every piece of the prompt, its card and the coin or badge on the card's edge included, stands on the screen.
void expectWhollyOnScreen(const GameObject& object, const Rect& screen) {
    for (const GameObject* child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        if (const auto* w = child->getComponent<Widget>()) {
            EXPECT_TRUE(inside(w->screenRect(), screen)) << child->name() << " leaves the screen";
        }
        expectWhollyOnScreen(*child, screen);
    }
}

TEST(AdPromptsLayout, EveryPromptKeepsTheRulesAtEverySizeInEveryLanguage) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    for (const PromptCase& prompt : kPrompts) {
        for (const Vec2 size : kSizes) {
            for (const std::string_view language : texts::languageKeys()) {
                SCOPED_TRACE(std::string(prompt.name) + " " + sizeName(size) + " " + std::string(language));
                Launch launch(size, language);
                ASSERT_EQ(launch.engine.sceneName(), "home");
                prompt.open(launch);
                launch.step(2);
                for (const std::string& fault : test_support::layoutFaults(launch.engine, fonts))
                    ADD_FAILURE() << fault;
                expectWhollyOnScreen(*launch.any(prompt.prompt), {0, 0, size.x, size.y});
            }
        }
    }
}

// Where a line of text stands as drawn: as wide as the font draws it, or as it is cut to.
Rect drawnExtent(const DrawCommand& c, test_support::GameFonts& fonts) {
    float w = fonts.width(c.text, c.param);
    if (c.fit.maxWidth > 0) w = std::min(w, c.fit.maxWidth);
    float x = c.rect.x + (c.rect.w - w) / 2;
    if (c.hAlign == Align::Start) x = c.rect.x;
    if (c.hAlign == Align::End) x = c.rect.x + c.rect.w - w;
    return {x, c.rect.y + (c.rect.h - c.param) / 2, w, c.param};
}

// The pills are placed by the page that holds them, at a size of its own in each arrangement: whatever it
// is (wide enough for the caption at the pill's height), the icon and the caption stand inside, the caption
// whole and readable, the coin total at its largest too.
TEST(AdPromptsLayout, ThePillsInsidesFollowTheSizeThePageGivesThem) {
    test_support::GameFonts fonts;
    struct Case {
        Vec2 screen;
        Vec2 pill;  // design pixels
    };
    const Case cases[] = {{{800, 480}, {0, 0}},
                          {{320, 568}, {190, 52}},
                          {{390, 844}, {220, 60}},
                          {{568, 320}, {200, 56}},
                          {{844, 390}, {190, 50}}};
    for (const Case& c : cases) {
        for (const std::string_view language : texts::languageKeys()) {
            SCOPED_TRACE(sizeName(c.screen) + " " + std::string(language));
            Launch launch(c.screen, language);
            for (const char* pillName : {"AdCoButton", "coin_total"}) {
                auto* pill = launch.any(pillName)->getComponent<Widget>();
                if (c.pill.x > 0) {
                    const scene_builders::Place at{pill->anchor, pill->offset, c.pill};
                    scene_builders::inPortrait(*pill, at);
                    scene_builders::inCompact(*pill, at);
                }
            }
            // The largest total there can be.
            launch.any("homeCoinsLbl")->getComponent<UiLabel>()->text = "2147483647";
            launch.step(2);
            const float d = launch.engine.density();
            for (const auto& [pillName, partNames] :
                 {std::pair<const char*, std::vector<const char*>>{"AdCoButton", {"reward_play", "reward_caption"}},
                  {"coin_total", {"coin_total_icon", "homeCoinsLbl"}}}) {
                SCOPED_TRACE(pillName);
                const Rect pill = launch.rectOf(pillName);
                for (const char* part : partNames) EXPECT_TRUE(inside(launch.rectOf(part), pill)) << part;
                const std::string caption = launch.any(partNames[1])->getComponent<UiLabel>()->text;
                bool drawn = false;
                for (const DrawCommand& cmd : launch.engine.lastFrame().commands()) {
                    if (cmd.kind != DrawKind::Text || cmd.text != caption || !inside(cmd.rect, pill)) continue;
                    drawn = true;
                    EXPECT_TRUE(inside(drawnExtent(cmd, fonts), pill)) << caption;
                    EXPECT_GE(cmd.param / d, 12.f) << caption;
                    EXPECT_TRUE(cmd.fit.maxWidth == 0 || fonts.width(cmd.text, cmd.param) <= cmd.fit.maxWidth + 0.5f)
                        << caption << " is cut";
                }
                EXPECT_TRUE(drawn) << caption << " is drawn in its pill";
            }
        }
    }
}

}  // namespace
}  // namespace vantoro::testing
