// The ad engine's three prompts as the start-up scene builds them, driven by the engine's own operations:
// each event shows or hides its prompt, the progress animation hides a prompt nobody closes, and the
// prompts stay above every later scene.
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ads/ad_rig.h"
#include "ads/prompts/ad_loading.h"
#include "ads/prompts/loading_ad.h"
#include "platform/ui/widget.h"
#include "scenes/ad_prompts.h"
#include "scenes/home_scene.h"
#include "shell/tessera_engine.h"

namespace vantoro::testing {
namespace {

// The order matters. shownPrompts and show pair position i of their three-letter strings with
// entry i here, and the letter shown is the name's first character, so the three names must start
// with different letters.
constexpr const char* kPrompts[] = {"LoadingPrompt", "InterLoadingPrompt", "SorryPrompt"};
// An unusual colour on purpose: the painting-order test picks the scene's button out of the
// frame's shapes by this colour alone.
constexpr Color kSceneButton{1, 2, 3, 255};

// Counts the clicks of the controls bound to it.
class Presses : public ComponentBase<Presses> {
public:
    int count = 0;
    void pressed() { ++count; }
};

// Audience Network's full-screen ads answer after `delay` seconds, or never.
SandboxProfile audienceAnswersAfter(std::optional<double> delay) {
    SandboxProfile profile;
    // Only the two full-screen formats of this one network change; every other entry keeps the
    // profile's default. An empty delay means the request is never answered.
    auto& formats = profile.networks[static_cast<std::size_t>(AdNetworkKind::Audience)].formats;
    for (const auto format : {AdFormat::Interstitial, AdFormat::Rewarded})
        formats[static_cast<std::size_t>(format)].loadDelay = delay;
    return profile;
}

// The start-up scene's prompts and an ad engine to raise their events. Audience Network is the one network
// ready once the engine's first frames are over, and by default it never answers a request.
class Prompts {
public:
    // The start-up scene is loaded before the ad engine is created, so the prompts are there
    // before a test raises an event. The ad engine is kept across loads because tests load further
    // scenes and go on calling it through `ads`, which would otherwise point at a destroyed
    // component.
    explicit Prompts(std::optional<double> answerAfter = std::nullopt)
        : rig({.sandbox = audienceAnswersAfter(answerAfter)}) {
        rig.engine.registerScene("launch", buildAdLoading);
        rig.engine.registerScene("menu", [](Engine& e) { coveredByAButton(e); });
        rig.engine.loadScene("launch");
        ads = &rig.create();
        rig.engine.keepAcrossLoads(ads->gameObject());
        rig.step();
    }

    // A scene whose one button covers the whole screen, as a menu's page may.
    static void coveredByAButton(Engine& engine) {
        // The counter sits on an object of its own, so a test can find it by name and read how
        // many presses got through to the scene.
        const auto& presses = engine.createObject("menu_presses").addComponent<Presses>();
        auto& button = engine.createObject("menu_button").addComponent<UiButton>();
        button.size = {800, 480};
        button.color = kSceneButton;
        button.onClick = {bind(presses, &Presses::pressed)};
    }

    // Walks the live objects instead of using the engine's find, which does not return a hidden
    // object, and most tests need prompts that are hidden. An unknown name throws, so a
    // misspelling cannot pass for a prompt that is merely not shown. With two objects of one name
    // the first in the list wins.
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
        // Switches the objects directly, without any ad event, to set up a starting state. Any
        // character but '-' shows the prompt at that position, so the string needs all three
        // characters: "LIS" shows all, "---" none.
        for (std::size_t i = 0; i < 3; ++i) prompt(kPrompts[i]).setActive(prompts[i] != '-');
    }
    [[nodiscard]] LoadingAd& animation(const std::string& name) const {
        return *prompt(name).getComponent<LoadingAd>();
    }
    [[nodiscard]] AdLoading& loading() const { return *prompt("AdLoading").getComponent<AdLoading>(); }
    void setReachable(bool reachable) { rig.device.facts.reachable = reachable; }

    // The press and the release land in separate frames, as a real click does, so each call moves
    // the game two frames on.
    void press(Vec2 at) {
        rig.backend.queue({.type = InputEventType::PointerMove, .position = at, .count = 0, .text = {}});
        rig.backend.queue({.type = InputEventType::PointerDown, .position = at, .count = 0, .text = {}});
        rig.step();
        rig.backend.queue({.type = InputEventType::PointerUp, .position = at, .count = 0, .text = {}});
        rig.step();
    }
    void pressOn(const std::string& name) { press(prompt(name).getComponent<Widget>()->screenRect().centre()); }
    // Rounds to the nearest whole frame. Truncating could lose a frame when the division comes out
    // just under a whole number.
    void seconds(double s) { rig.step(static_cast<int>(std::lround(s / AdRig::kFrame))); }
    void backKey() {
        rig.backend.queue({.type = InputEventType::Back, .position = {}, .count = 0, .text = {}});
        rig.step();
    }

    // Requests that Audience Network takes and answers as the profile says.
    void askAnInterstitial() {
        // The network must be ready before the request, or no prompt would come up. The order is
        // then cut to a single entry, so there is no other network to fall back on. The video
        // request below works the same way.
        readyAudience();
        ads->fulladPriority = {6};
        ads->fullAd();
    }
    void askAVideo() {
        readyAudience();
        ads->videoadPriority = {6};
        ads->videoAd();
    }
    void readyAudience() {
        // Only the first request in a test spends the half second. Later ones start at once, so
        // times measured after a repeated request count from the request itself.
        if (rig.networks.audience().isInitialized()) return;
        rig.networks.audience().initialize();
        seconds(0.5);
    }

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
    // Rows that hide a prompt start with others showing, so a handler that touched a neighbour
    // would be caught: "LIS" must become "-IS", not "---".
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
             // The failures are reported by hand, so no time passes. After the third the loading
             // prompt has given way to the apology.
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
    // No frame runs between the request and its answer, so the animation has to start and stop
    // within the same frame.
    p.ads->showVideoAfterResponse(true);
    EXPECT_EQ(p.shownPrompts(), "---");
    const LoadingAd& animation = p.animation("LoadingPrompt");
    // The task's number stays set after the task has ended. A number other than zero therefore
    // proves that it began, and only running() tells whether it still goes on.
    EXPECT_NE(animation.LOAD_TASK, 0u) << "the prompt was shown, so its animation began";
    EXPECT_FALSE(p.rig.engine.tasks().running(animation.LOAD_TASK));
    p.seconds(1);
    EXPECT_FALSE(p.rig.engine.lastFrame().containsText("Loading your video\u2026"));

    // Switching the animation itself off ends its run as well.
    p.ads->videoAd();
    LoadingAd& running = p.animation("LoadingPrompt");
    ASSERT_TRUE(p.rig.engine.tasks().running(running.LOAD_TASK));
    // Here the component is disabled while its prompt stays active, a different way to stop than
    // hiding the object.
    running.setEnabled(false);
    EXPECT_FALSE(p.rig.engine.tasks().running(running.LOAD_TASK));
}

TEST(AdLoading, ALoadingPromptNobodyClosesCountsToAHundredAndHidesItselfAfterFifteenSeconds) {
    struct Case {
        const char* prompt;
        void (Prompts::*ask)();
    };
    // The network never answers in this fixture, so nothing but the animation itself can hide the
    // prompt.
    const Case cases[] = {
        {"LoadingPrompt", &Prompts::askAVideo},
        {"InterLoadingPrompt", &Prompts::askAnInterstitial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Prompts p;
        (p.*c.ask)();
        ASSERT_TRUE(p.shown(c.prompt));
        const LoadingAd& animation = p.animation(c.prompt);
        ASSERT_NE(animation.loading, nullptr);
        ASSERT_NE(animation.PERCENTAGE, nullptr);
        EXPECT_EQ(animation.PERCENTAGE->text, "0%");
        p.seconds(7.5);
        // The count is linear over 15 seconds: 7.5 / 15 is 50%.
        EXPECT_EQ(animation.PERCENTAGE->text, "50%");
        // The bar takes a fraction from 0 to 1. The tolerance of 0.01 is worth 0.15 seconds of the
        // run.
        EXPECT_NEAR(animation.loading->fillAmount, 0.5f, 0.01f);
        // 14.9 seconds in all, 99.3% of the run, so the prompt must still stand. The next 0.2
        // seconds carry it past 15.
        p.seconds(7.4);
        EXPECT_TRUE(p.shown(c.prompt));
        EXPECT_EQ(animation.PERCENTAGE->text, "99%");
        p.seconds(0.2);
        EXPECT_FALSE(p.shown(c.prompt));
        EXPECT_EQ(animation.PERCENTAGE->text, "100%");
        EXPECT_FALSE(p.rig.engine.tasks().running(animation.LOAD_TASK));

        // Shown again, it starts over from nothing.
        (p.*c.ask)();
        p.seconds(1.5);
        // 1.5 / 15 is 10%. Had the old run gone on counting, the text would not be back this low.
        EXPECT_EQ(animation.PERCENTAGE->text, "10%");
    }
}

TEST(AdLoading, OneOkClosesAnApologyShownTwice) {
    Prompts p;
    p.setReachable(false);
    p.ads->videoAd();
    // The second apology arrives while the first is still up. One press must be enough, so
    // showings may not be counted or stacked.
    p.ads->videoAd();
    p.rig.step();
    ASSERT_TRUE(p.shown("SorryPrompt"));
    EXPECT_TRUE(p.rig.engine.lastFrame().containsText("No video right now"));
    p.pressOn("SorryOk");
    EXPECT_FALSE(p.shown("SorryPrompt"));
    EXPECT_FALSE(p.rig.engine.lastFrame().containsText("No video right now"));
}

TEST(AdLoading, NoEventChangesAnyPromptWhileItIsDisabled) {
    // Both extremes are tried: with nothing shown a stray show would be seen, with everything
    // shown a stray hide.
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
        // The event is static and so shared by every fixture in the process. A count of one shows
        // that switching on twice did not subscribe twice, and also that earlier fixtures left no
        // subscription behind.
        EXPECT_EQ(AdEngine::OnSorryPrompt.subscriberCount(), 1u);
        p.show("---");
        p.ads->videoAd();
        // The device is still unreachable from above, so this request leads to the apology.
        EXPECT_EQ(p.shownPrompts(), "--S");
    }
}

TEST(AdLoading, ThePromptsOutliveTheirSceneAndStandOverTheNextOne) {
    Prompts p;
    AdLoading* const first = AdLoading::instance;
    ASSERT_EQ(first, &p.loading());
    p.rig.engine.loadScene("menu");
    p.rig.step();
    // Makes sure the new scene really came up; otherwise the checks on what is painted and pressed
    // would prove nothing.
    ASSERT_NE(p.rig.engine.find("menu_button"), nullptr);

    p.setReachable(false);
    p.ads->videoAd();
    p.rig.step();
    const DrawList& frame = p.rig.engine.lastFrame();
    bool sceneDrawn = false;
    bool promptAfterScene = false;
    for (const DrawCommand& c : frame.commands()) {
        if (c.kind == DrawKind::Shape && c.color == kSceneButton) sceneDrawn = true;
        // Commands are listed in the order they are painted. The text takes over the value of
        // sceneDrawn at that moment, so the result is true only if the scene's button came earlier
        // in the list.
        if (c.kind == DrawKind::Text && c.text == "No video right now") promptAfterScene = sceneDrawn;
    }
    EXPECT_TRUE(promptAfterScene) << "the apology is painted over the new scene";

    p.pressOn("SorryOk");
    EXPECT_FALSE(p.shown("SorryPrompt")) << "the press reached the apology's OK";
    EXPECT_EQ(p.rig.engine.find("menu_presses")->getComponent<Presses>()->count, 0) << "not the scene under it";

    // A second AdLoading neither replaces the first nor goes away.
    p.rig.engine.loadScene("launch");
    p.rig.step();
    // From here on two sets of prompts share the same names and the fixture's lookups by name
    // would be ambiguous, so the test compares the instance pointer and counts components instead.
    EXPECT_EQ(AdLoading::instance, first);
    int loadings = 0;
    for (GameObject* o : p.rig.engine.liveObjects())
        if (o->getComponent<AdLoading>()) ++loadings;
    EXPECT_EQ(loadings, 2);
}

// The interstitial prompt stands for a load a network has taken. With nothing asked of any network it would
// only hold the game-over prompt's buttons until it hid itself, so it never shows at all.
TEST(AdLoading, TheInterstitialPromptStandsOnlyWhileANetworkIsAskedForAnAd) {
    struct Case {
        const char* what;
        std::function<void(Prompts&)> act;
        std::string after;
    };
    const Case cases[] = {
        {"a network takes the request", [](Prompts& p) { p.askAnInterstitial(); }, "-I-"},
        {"interstitials switched off by the server",
         [](Prompts& p) {
             // Set before the request, which replaces the network order but leaves the type alone.
             p.ads->fulladType = 3;
             p.askAnInterstitial();
         },
         "---"},
        {"an empty order",
         [](Prompts& p) {
             // Calls the engine directly, because askAnInterstitial would fill the order again.
             p.ads->fulladPriority.clear();
             p.ads->fullAd();
         },
         "---"},
        {"the first network is not ready",
         [](Prompts& p) {
             p.ads->fulladPriority = {3};
             p.ads->fullAd();
         },
         "---"},
        {"the run stalls at a network that is not ready",
         [](Prompts& p) {
             p.askAnInterstitial();
             // The order is swapped under a request already taken, so the prompt is up when the
             // failure is reported. The run then has only the unready network to go to, and the
             // prompt must come down.
             p.ads->fulladPriority = {6, 3};
             p.ads->showAfterResponse(false);
         },
         "---"},
        {"rewarded videos in the interstitials' place show their own prompt",
         [](Prompts& p) {
             p.ads->fulladType = 2;
             p.ads->videoadPriority = {6, 6};
             p.askAnInterstitial();
         },
         "L--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prompts p;
        c.act(p);
        // Long enough for a late change to show, yet far short of the 15 seconds after which a
        // prompt hides itself, so "---" cannot come from that.
        p.seconds(1);
        EXPECT_EQ(p.shownPrompts(), c.after);
    }
}

// Put away before its ad arrives, a loading prompt takes nothing from the request: the ad still comes and
// a video watched still earns its reward.
TEST(AdLoading, ALoadingPromptOffersItsCloseAfterThreeSecondsAndClosingItLeavesTheRequestRunning) {
    struct Case {
        const char* prompt;
        const char* close;
        void (Prompts::*ask)();
        bool rewarded;
    };
    const Case cases[] = {
        {"LoadingPrompt", "DisableAdPrompt", &Prompts::askAVideo, true},
        {"InterLoadingPrompt", "DisableInterAdPrompt", &Prompts::askAnInterstitial, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // The ad answers 5 seconds after the request: later than the close control at 3 seconds,
        // so the prompt is closed while the request is still waiting.
        Prompts p(5.0);
        (p.*c.ask)();
        p.seconds(2.9);
        ASSERT_TRUE(p.shown(c.prompt));
        EXPECT_EQ(p.rig.engine.find(c.close), nullptr) << "no close at first";
        // 3.1 seconds in all, just past the 3 at which the control comes up.
        p.seconds(0.2);
        ASSERT_NE(p.rig.engine.find(c.close), nullptr);
        EXPECT_EQ(p.rig.engine.find(c.close)->getComponent<UiButton>()->description, "Close");
        p.pressOn(c.close);
        EXPECT_EQ(p.shownPrompts(), "---");
        // Each row expects its own kind of request to be still pending and the other kind not:
        // after closing, the video row has rewardedAd set and no interstitial in flight, the other
        // row the reverse.
        EXPECT_EQ(p.ads->rewardedAd, c.rewarded);
        EXPECT_EQ(p.ads->interstitialInFlight(), !c.rewarded);

        // This takes the time past 5.1 seconds, beyond the 5-second answer.
        p.seconds(2);
        ASSERT_TRUE(p.rig.networks.clock().screenAd()) << "the ad that loaded afterwards is shown";
        EXPECT_EQ(p.shownPrompts(), "---");

        // Shown again, the prompt holds its close back again.
        (p.*c.ask)();
        p.rig.step();
        EXPECT_TRUE(p.shown(c.prompt));
        EXPECT_EQ(p.rig.engine.find(c.close), nullptr);
    }
}

// A menu under the prompt would open its exit prompt on the back key; the prompt takes the key first.
TEST(AdLoading, TheBackKeyClosesALoadingPromptAndNothingBeneathIt) {
    struct Case {
        const char* prompt;
        void (Prompts::*ask)();
    };
    for (const Case& c :
         {Case{"LoadingPrompt", &Prompts::askAVideo}, Case{"InterLoadingPrompt", &Prompts::askAnInterstitial}}) {
        SCOPED_TRACE(c.prompt);
        Prompts p;
        // A static flag that outlives the fixture. The end of this loop leaves it true, so without
        // the reset the second row would start with it set.
        tessera_engine::is_show_prompt = false;
        p.rig.engine.registerScene("home", buildHomeScene);
        p.rig.engine.loadScene("home");
        p.rig.step();
        (p.*c.ask)();
        p.rig.step();
        ASSERT_TRUE(p.shown(c.prompt));
        // Sent a frame or so after the prompt appears, long before its close control comes up, so
        // the key does not depend on that control.
        p.backKey();
        EXPECT_FALSE(p.shown(c.prompt));
        EXPECT_NE(p.rig.engine.find("Panel_home"), nullptr);
        EXPECT_EQ(p.rig.engine.find("Panel_exit"), nullptr);
        EXPECT_FALSE(tessera_engine::is_show_prompt);

        // The second key proves that the menu does react to it, so the first was really taken by
        // the prompt and not just ignored.
        p.backKey();
        EXPECT_TRUE(tessera_engine::is_show_prompt) << "with the prompt gone the key is the menu's again";
    }
}

}  // namespace
}  // namespace vantoro::testing
