// The ad engine's three prompts as the start-up scene builds them, driven by the engine's own operations:
// each event shows or hides its prompt, the progress animation hides a prompt nobody closes, and the
// prompts stay above every later scene.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ads/ad_rig.h"
#include "ads/prompts/ad_loading.h"
#include "ads/prompts/loading_ad.h"
#include "platform/ui/widget.h"
#include "scenes/ad_prompts.h"

namespace vantoro::testing {
namespace {

constexpr const char* kPrompts[] = {"LoadingPrompt", "InterLoadingPrompt", "SorryPrompt"};
constexpr Color kSceneButton{1, 2, 3, 255};

// Counts the clicks of the controls bound to it.
class Presses : public ComponentBase<Presses> {
public:
    int count = 0;
    bool invokeHandler(std::string_view handler) override {
        if (handler != "pressed") return false;
        ++count;
        return true;
    }
};

// The start-up scene's prompts and an ad engine to raise their events.
class Prompts {
public:
    Prompts() {
        rig.engine.registerScene("launch", buildAdLoading);
        rig.engine.registerScene("menu", [](Engine& e) { coveredByAButton(e); });
        rig.engine.loadScene("launch");
        ads = &rig.create();
        rig.engine.keepAcrossLoads(ads->gameObject());
        rig.step();
    }

    // A scene whose one button covers the whole screen, as a menu's page may.
    static void coveredByAButton(Engine& engine) {
        const auto& presses = engine.createObject("menu_presses").addComponent<Presses>();
        auto& button = engine.createObject("menu_button").addComponent<UiButton>();
        button.size = {800, 480};
        button.color = kSceneButton;
        button.bind(presses, "pressed");
    }

    [[nodiscard]] GameObject& prompt(const std::string& name) const {
        for (GameObject* o : rig.engine.liveObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    [[nodiscard]] bool shown(const std::string& name) const { return prompt(name).activeInHierarchy(); }
    // The prompts shown, as three letters in the order loading, interstitial loading, apology: "L-S".
    [[nodiscard]] std::string shownPrompts() const {
        std::string out;
        for (const char* name : kPrompts) out += shown(name) ? name[0] : '-';
        return out;
    }
    void show(const std::string& prompts) const {
        for (std::size_t i = 0; i < 3; ++i) prompt(kPrompts[i]).setActive(prompts[i] != '-');
    }
    [[nodiscard]] LoadingAd& animation(const std::string& name) const {
        return *prompt(name).getComponent<LoadingAd>();
    }
    [[nodiscard]] AdLoading& loading() const { return *prompt("AdLoading").getComponent<AdLoading>(); }
    void setReachable(bool reachable) { rig.device.facts.reachable = reachable; }

    void press(Vec2 at) {
        rig.backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        rig.backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        rig.step();
        rig.backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        rig.step();
    }
    void pressOn(const std::string& name) { press(prompt(name).getComponent<Widget>()->screenRect().centre()); }
    void seconds(double s) { rig.step(static_cast<int>(std::lround(s / AdRig::kFrame))); }

    AdRig rig;
    AdEngine* ads = nullptr;
};

TEST(AdLoading, EachEventShowsOrHidesOnlyItsOwnPrompt) {
    struct Case {
        const char* what;
        std::string before;
        bool reachable;
        std::function<void(AdEngine&, AdLoading&)> act;
        std::string after;
    };
    const Case cases[] = {
        {"a rewarded video is asked for", "---", true, [](AdEngine& a, AdLoading&) { a.videoAd(); }, "L--"},
        {"the video has loaded", "LIS", true, [](AdEngine& a, AdLoading&) { a.showVideoAfterResponse(true); }, "-IS"},
        {"no connection for a video", "-I-", false, [](AdEngine& a, AdLoading&) { a.videoAd(); }, "-IS"},
        {"an interstitial is asked for", "L--", true, [](AdEngine& a, AdLoading&) { a.fullAd(); }, "LI-"},
        {"the interstitial has loaded", "LIS", true, [](AdEngine& a, AdLoading&) { a.showAfterResponse(true); }, "L-S"},
        {"an interstitial event without a connection", "---", false,
         [](AdEngine&, AdLoading& l) { l.EnableInterAdPrompt(); }, "---"},
        {"every video network failed", "L--", true,
         [](AdEngine& a, AdLoading&) {
             a.videoAd();
             for (int i = 0; i < 3; ++i) a.showVideoAfterResponse(false);
         },
         "--S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prompts p;
        p.show(c.before);
        p.setReachable(c.reachable);
        c.act(*p.ads, p.loading());
        EXPECT_EQ(p.shownPrompts(), c.after);
    }
}

TEST(AdLoading, ALoadingPromptShownAndHiddenInOneFrameStopsItsAnimation) {
    Prompts p;
    p.ads->videoAd();
    p.ads->showVideoAfterResponse(true);
    EXPECT_EQ(p.shownPrompts(), "---");
    const LoadingAd& animation = p.animation("LoadingPrompt");
    EXPECT_NE(animation.LOAD_TASK, 0u) << "the prompt was shown, so its animation began";
    EXPECT_FALSE(p.rig.engine.tasks().running(animation.LOAD_TASK));
    p.seconds(1);
    EXPECT_FALSE(p.rig.engine.lastFrame().containsText("Loading your video\u2026"));

    // Switching the animation itself off ends its run as well.
    p.ads->videoAd();
    LoadingAd& running = p.animation("LoadingPrompt");
    ASSERT_TRUE(p.rig.engine.tasks().running(running.LOAD_TASK));
    running.setEnabled(false);
    EXPECT_FALSE(p.rig.engine.tasks().running(running.LOAD_TASK));
}

TEST(AdLoading, ALoadingPromptNobodyClosesCountsToAHundredAndHidesItselfAfterFifteenSeconds) {
    struct Case {
        const char* prompt;
        std::function<void(AdEngine&)> ask;
    };
    const Case cases[] = {
        {"LoadingPrompt", [](AdEngine& a) { a.videoAd(); }},
        {"InterLoadingPrompt", [](AdEngine& a) { a.fullAd(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Prompts p;
        c.ask(*p.ads);
        ASSERT_TRUE(p.shown(c.prompt));
        const LoadingAd& animation = p.animation(c.prompt);
        ASSERT_NE(animation.loading, nullptr);
        ASSERT_NE(animation.PERCENTAGE, nullptr);
        EXPECT_EQ(animation.PERCENTAGE->text, "0%");
        p.seconds(7.5);
        EXPECT_EQ(animation.PERCENTAGE->text, "50%");
        EXPECT_NEAR(animation.loading->fillAmount, 0.5f, 0.01f);
        p.seconds(7.4);
        EXPECT_TRUE(p.shown(c.prompt));
        EXPECT_EQ(animation.PERCENTAGE->text, "99%");
        p.seconds(0.2);
        EXPECT_FALSE(p.shown(c.prompt));
        EXPECT_EQ(animation.PERCENTAGE->text, "100%");
        EXPECT_FALSE(p.rig.engine.tasks().running(animation.LOAD_TASK));

        // Shown again, it starts over from nothing.
        c.ask(*p.ads);
        p.seconds(1.5);
        EXPECT_EQ(animation.PERCENTAGE->text, "10%");
    }
}

TEST(AdLoading, OneOkClosesAnApologyShownTwice) {
    Prompts p;
    p.setReachable(false);
    p.ads->videoAd();
    p.ads->videoAd();
    p.rig.step();
    ASSERT_TRUE(p.shown("SorryPrompt"));
    EXPECT_TRUE(p.rig.engine.lastFrame().containsText("No video right now"));
    p.pressOn("SorryOk");
    EXPECT_FALSE(p.shown("SorryPrompt"));
    EXPECT_FALSE(p.rig.engine.lastFrame().containsText("No video right now"));
}

TEST(AdLoading, NoEventChangesAnyPromptWhileItIsDisabled) {
    for (const std::string before : {"---", "LIS"}) {
        SCOPED_TRACE(before);
        Prompts p;
        p.loading().setEnabled(false);
        p.show(before);
        p.ads->videoAd();
        p.ads->showVideoAfterResponse(true);
        p.ads->fullAd();
        p.ads->showAfterResponse(true);
        p.setReachable(false);
        p.ads->videoAd();
        EXPECT_EQ(p.shownPrompts(), before);

        // Enabled again it answers, once per event however often it was switched.
        p.loading().setEnabled(true);
        p.loading().setEnabled(false);
        p.loading().setEnabled(true);
        EXPECT_EQ(AdEngine::OnSorryPrompt.subscriberCount(), 1u);
        p.show("---");
        p.ads->videoAd();
        EXPECT_EQ(p.shownPrompts(), "--S");
    }
}

TEST(AdLoading, ThePromptsOutliveTheirSceneAndStandOverTheNextOne) {
    Prompts p;
    AdLoading* const first = AdLoading::instance;
    ASSERT_EQ(first, &p.loading());
    p.rig.engine.loadScene("menu");
    p.rig.step();
    ASSERT_NE(p.rig.engine.find("menu_button"), nullptr);

    p.setReachable(false);
    p.ads->videoAd();
    p.rig.step();
    const DrawList& frame = p.rig.engine.lastFrame();
    bool sceneDrawn = false;
    bool promptAfterScene = false;
    for (const DrawCommand& c : frame.commands()) {
        if (c.kind == DrawKind::Shape && c.color == kSceneButton) sceneDrawn = true;
        if (c.kind == DrawKind::Text && c.text == "No video right now") promptAfterScene = sceneDrawn;
    }
    EXPECT_TRUE(promptAfterScene) << "the apology is painted over the new scene";

    p.pressOn("SorryOk");
    EXPECT_FALSE(p.shown("SorryPrompt")) << "the press reached the apology's OK";
    EXPECT_EQ(p.rig.engine.find("menu_presses")->getComponent<Presses>()->count, 0) << "not the scene under it";

    // A second AdLoading neither replaces the first nor goes away.
    p.rig.engine.loadScene("launch");
    p.rig.step();
    EXPECT_EQ(AdLoading::instance, first);
    int loadings = 0;
    for (GameObject* o : p.rig.engine.liveObjects())
        if (o->getComponent<AdLoading>()) ++loadings;
    EXPECT_EQ(loadings, 2);
}

}  // namespace
}  // namespace vantoro::testing
