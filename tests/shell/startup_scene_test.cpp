// The real start-up scene with the shipped pictures and skin: the consent prompt and the exit prompt fit
// every screen above the banner strip, the consent prompt keeps the layout rules at phone and desktop
// sizes in the longest languages and follows the screen when it turns, and the image buttons show their pictures.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/preferences.h"
#include "common/texts.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"
#include "scenes/startup_scene.h"
#include "shell/tessera_engine.h"
#include "support/game_fonts.h"
#include "support/screen_layout.h"

namespace vantoro::testing {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Not;

// Given in unscaled UI units. The tests multiply it by engine->uiScale() before taking it off the
// screen height, so the same strip costs more pixels where the scale is larger.
constexpr float kBannerStrip = 50;
const Size kScreens[] = {{800, 480}, {1280, 720}, {640, 480}, {2400, 1080}, {568, 320}, {320, 568}, {390, 844}};

// Builds an engine on the start-up scene and runs one step, so callers get a scene that has
// already had a frame. The engine goes on using the backend after this returns (a later
// setScreenSize reaches it), so callers declare backend, settings and ads before the engine and
// they outlive it.
std::unique_ptr<Engine> launch(HeadlessBackend& backend, MemorySettings& settings, SandboxAdNetworks& ads) {
    // This flag is static and outlives each engine. The exit prompt test turns it on, so every
    // launch has to clear it first or the prompt could carry over into the next screen or test.
    tessera_engine::is_show_prompt = false;
    EngineOptions options;
    options.seed = 1;
    // With a fixed step, a count of steps is a known time whatever the speed of the machine: 90
    // steps are 1.5 seconds of game time.
    options.fixedDeltaTime = 1.0 / 60;
    options.assetsDir = VANTORO_ASSETS;
    ads.provideTo(options.services);
    auto engine = std::make_unique<Engine>(backend, settings, options);
    engine->registerScene("startup", buildStartupScene);
    // An almost empty scene under the name "home", so that name is registered without building the
    // real scene.
    engine->registerScene("home", [](Engine& e) { e.createObject("home_standin"); });
    engine->loadScene("startup");
    engine->step();
    return engine;
}

// Touching edges count as inside, and the slack absorbs float rounding. With an outer rect from 0
// to 800, a right edge at 800.005 passes and one at 800.02 fails.
bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string describe(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

TEST(StartupScene, TheConsentPromptFitsAboveTheBannerStripOnEveryScreen) {
    for (const Size screen : kScreens) {
        SCOPED_TRACE(describe(screen));
        HeadlessBackend backend(screen);
        MemorySettings settings;
        SandboxAdNetworks ads;
        auto engine = launch(backend, settings, ads);
        GameObject* prompt = engine->find("privacy_policy_prompt");
        ASSERT_NE(prompt, nullptr);
        // The strip is taken off the bottom only: y stays 0 and the height shrinks. At 800x480
        // with a scale of 1 this would leave 430 of the 480.
        const Rect usable{0, 0, static_cast<float>(screen.w),
                          static_cast<float>(screen.h) - kBannerStrip * engine->uiScale()};
        const Rect panel = prompt->getComponent<UiPanel>()->screenRect();
        // The width is checked as well because a rect of no size inside the usable area would pass
        // the inside test.
        EXPECT_TRUE(panel.w > 0 && inside(panel, usable));
        EXPECT_TRUE(prompt->getComponent<UiPanel>()->modal);
        for (GameObject* child : prompt->children()) {
            // Only children that are switched on have to lie within the panel. The trace below
            // names the child, so a failure tells which one sticks out.
            if (!child->activeSelf()) continue;
            SCOPED_TRACE(child->name());
            EXPECT_TRUE(inside(child->getComponent<Widget>()->screenRect(), panel));
        }
        GameObject* accept = engine->find("accept_privacy");
        ASSERT_NE(accept, nullptr);
        EXPECT_EQ(accept->parent(), prompt);
        const auto* button = accept->getComponent<UiButton>();
        EXPECT_EQ(button->caption, "Accept and continue");
        const auto& startup = *engine->find("tessera_engine")->getComponent<tessera_engine>();
        // Comparing the whole vector demands exactly one handler, so a second one on the button
        // fails just as a missing one does.
        EXPECT_EQ(button->onClick, std::vector{bind(startup, &tessera_engine::accept_privacy)});
    }
}

// The consent prompt as a player meets it on a first launch, once the splash is down.
TEST(StartupScene, TheConsentPromptKeepsTheLayoutRulesAtEverySizeInTheLongestLanguages) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    const Size sizes[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932}, {480, 800},  {768, 1024}, {568, 320},
                          {640, 360}, {844, 390}, {932, 430}, {800, 480}, {1024, 768}, {1280, 720}, {1280, 800}};
    for (const Size screen : sizes) {
        for (const char* language : {"english", "german", "japenese", "russian", "portuguese"}) {
            SCOPED_TRACE(describe(screen) + " " + language);
            HeadlessBackend backend(screen);
            MemorySettings settings;
            // The language goes both into the settings and into texts, before launch, so the scene
            // is built with it from the start.
            settings.setString(preferences::kLanguage, language);
            texts::useLanguage(language);
            SandboxAdNetworks ads;
            auto engine = launch(backend, settings, ads);
            // Runs 1.5 seconds at the fixed step to get past the splash. The assertion after it
            // makes sure the layout check looks at the consent prompt and not at a scene where it
            // is still hidden.
            for (int i = 0; i < 90; ++i) engine->step();
            ASSERT_TRUE(engine->find("privacy_policy_prompt")->activeInHierarchy());
            for (const std::string& fault : test_support::layoutFaults(*engine, fonts)) ADD_FAILURE() << fault;
            // The language in texts is not tied to an engine, so it is put back here; other tests
            // compare against English wording.
            texts::useLanguage("english");
        }
    }
}

// The last line says how to agree: a tap where the screen takes a finger, else a click, in the language in
// use; either wording keeps the layout rules in the longest languages.
TEST(StartupScene, TheConsentSaysTapOnATouchScreenAndClickWithout) {
    test_support::GameFonts fonts;
    ASSERT_TRUE(fonts.ok());
    const std::string tap = "Tap the button below to agree and start playing.";
    const std::string click = "Click the button below to agree and start playing.";
    struct Case {
        bool touch;
        const char* language;
        Size screen;
    };
    const Case cases[] = {
        {false, "english", {800, 480}}, {true, "english", {800, 480}}, {false, "german", {320, 568}},
        {true, "german", {320, 568}},   {true, "russian", {568, 320}}, {false, "russian", {1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.touch ? " touch " : " no touch ") + describe(c.screen));
        HeadlessBackend backend(c.screen);
        // Set before launch, so the scene already knows the kind of screen when its texts are
        // first made.
        backend.setTouchScreen(c.touch);
        MemorySettings settings;
        settings.setString(preferences::kLanguage, c.language);
        texts::useLanguage(c.language);
        SandboxAdNetworks ads;
        auto engine = launch(backend, settings, ads);
        for (int i = 0; i < 90; ++i) engine->step();
        std::vector<std::string> texts;
        // Several objects may share this name, so all live ones are gathered rather than the
        // single one find would return.
        for (const GameObject* o : engine->liveObjects())
            if (o->name() == "privacy_text") texts.push_back(o->getComponent<UiLabel>()->text);
        const std::string& said = c.touch ? tap : click;
        const std::string& unsaid = c.touch ? click : tap;
        // The local vector is also called texts, but a name before :: is looked up without regard
        // to variables, so texts::translate still reaches the namespace. The match is on a whole
        // label, not on part of one.
        EXPECT_THAT(texts, ::testing::Contains(texts::translate(said, c.language)));
        // Each also passes on an empty list; the Contains check above rules that case out.
        EXPECT_THAT(texts, Each(Not(texts::translate(unsaid, c.language))));
        for (const std::string& fault : test_support::layoutFaults(*engine, fonts)) ADD_FAILURE() << fault;
        texts::useLanguage("english");
    }
}

// Portrait shows each line of the consent in two halves, landscape and compact each line whole; turning
// the screen swaps them, and the halves read the whole line back.
TEST(StartupScene, TheConsentTextFollowsTheScreenWhenItTurns) {
    HeadlessBackend backend({800, 480});
    MemorySettings settings;
    SandboxAdNetworks ads;
    auto engine = launch(backend, settings, ads);
    // Reads the text draw commands of the last frame, so the test judges what was drawn, not which
    // objects exist. It looks at the engine anew on each call and must be called after the steps
    // that follow a turn.
    auto shownLines = [&] {
        std::vector<std::string> out;
        for (const auto& c : engine->lastFrame().commands())
            if (c.kind == DrawKind::Text && !c.text.empty()) out.push_back(c.text);
        return out;
    };
    const std::string whole = "Vantoro is free to play because it shows ads.";
    struct Turn {
        Size screen;
        std::vector<std::string> expected;  // of the first consent line
    };
    // The order matters, as one engine lives through all rows. The first row keeps the launch
    // size, and each later one flips between landscape and portrait, so the swap is tried in both
    // directions.
    const Turn turns[] = {
        {{800, 480}, {whole}},
        {{390, 844}, {"Vantoro is free to play", "because it shows ads."}},
        {{844, 390}, {whole}},
        {{320, 568}, {"Vantoro is free to play", "because it shows ads."}},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(describe(t.screen));
        backend.setScreenSize(t.screen);
        // Two frames are allowed for the new size to show up in the drawn text.
        engine->step();
        engine->step();
        const auto lines = shownLines();
        for (const std::string& line : t.expected) EXPECT_THAT(lines, ::testing::Contains(line));
        const bool halves = t.expected.size() == 2;
        // Contains alone would pass if the whole line and its halves were drawn on top of each
        // other. The count rules that out: none of the whole line with two halves expected,
        // exactly one otherwise.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), whole), halves ? 0 : 1);
    }
}

TEST(StartupScene, TheShippedExitPromptFitsTheScreenAndItsButtonsShowTheirPictures) {
    for (const Size screen : kScreens) {
        SCOPED_TRACE(describe(screen));
        // Created before the engine, so messages logged while the scene loads its pictures are
        // caught too.
        LogCapture log;
        HeadlessBackend backend(screen);
        MemorySettings settings;
        settings.setInt("isPrivacyPolicy", 0);
        SandboxAdNetworks ads;
        auto engine = launch(backend, settings, ads);
        // Has to come after launch, which clears the flag; the step that follows draws the frame
        // examined below.
        tessera_engine::is_show_prompt = true;
        engine->step();
        EXPECT_NE(tessera_engine::ads_skin, nullptr);
        EXPECT_THAT(log.text(), Not(HasSubstr("missing")));

        const Rect usable{0, 0, static_cast<float>(screen.w),
                          static_cast<float>(screen.h) - kBannerStrip * engine->uiScale()};
        // Counted so that the loop cannot pass by finding no buttons at all; the end of the test
        // expects exactly three.
        int buttons = 0;
        for (const auto& c : engine->gui().controls()) {
            SCOPED_TRACE(c.name + " " + c.text);
            EXPECT_GT(c.rect.w, 0);
            if (c.kind != "button") continue;
            ++buttons;
            EXPECT_TRUE(inside(c.rect, usable));
            // A face is a shape drawn with exactly the button's rect. Any such shape must have
            // alpha 0, and a button with no shape there passes as well, since Each accepts an
            // empty list.
            std::vector<int> faceAlphas;
            for (const auto& d : engine->lastFrame().commands())
                if (d.kind == DrawKind::Shape && d.rect == c.rect) faceAlphas.push_back(d.color.a);
            EXPECT_THAT(faceAlphas, Each(0)) << "a face would hide the picture";
        }
        EXPECT_EQ(buttons, 3);
    }
}

}  // namespace
}  // namespace vantoro::testing
