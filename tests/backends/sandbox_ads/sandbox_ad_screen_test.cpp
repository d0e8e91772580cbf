// The screen a full-screen sandbox ad holds: what it says for each network and format, when it offers
// close and skip, that nothing of the app hears the input behind it, and that it outlives scene loads.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scene_query.h"
#include "game/match_fixture.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/backends/sandbox_ads/sandbox_ad_screen.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui.h"
#include "platform/settings/settings.h"
#include "platform/ui/widget.h"
#include "support/sandbox_ads.h"

namespace vantoro::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// Stands for app code behind a widget button: `click` is bound to a UiButton's onClick, and the
// count tells whether a press got through.
class Clicks : public ComponentBase<Clicks> {
public:
    int count = 0;
    void click() { ++count; }
};

// A form drawn with the immediate-mode GUI: a button and a text field.
class Form : public ComponentBase<Form> {
public:
    static constexpr Rect kButton{40, 400, 120, 40};
    static constexpr Rect kField{600, 400, 160, 40};
    int clicks = 0;
    std::string text;

protected:
    // The control names are given just before the control they belong to. The field's text is fed
    // back in each pass, so `text` holds what has been typed so far, up to 20 characters.
    void onGui(Gui& gui) override {
        gui.setNextControlName("gui_btn");
        if (gui.button(kButton, "GUI button")) ++clicks;
        gui.setNextControlName("gui_field");
        text = gui.textField(kField, text, 20);
    }
};

// What the game itself reads of the input each frame.
class WorldProbe : public ComponentBase<WorldProbe> {
public:
    int presses = 0;
    int backs = 0;
    Vec2 pointer;

protected:
    // Presses and backs add up over the frames, while the pointer is overwritten each time, so it
    // holds what the latest update saw.
    void onUpdate() override {
        presses += engine().input().pressed() ? 1 : 0;
        backs += engine().input().backPressed() ? 1 : 0;
        pointer = engine().input().pointerPosition();
    }
};

// A headless engine with the ad screen installed, and the means to show an ad and to tap.
struct AdScreenRig {
    AdScreenRig() {
        installSandboxAdScreen(engine, ads.clock());
        engine.step();
    }

    SandboxClock& clock() { return ads.clock(); }
    // The ad is handed to the clock, and one frame is run so that the screen can take it up before
    // the test looks. That frame counts towards the ad's length. The callback keeps `this`, so the
    // rig has to stay where it is while an ad is up.
    void show(AdNetworkKind network, AdFormat format, std::string id, double length = 5) {
        clock().present({.network = network, .format = format, .id = std::move(id), .length = length},
                        [this](SandboxShow ending) { endings.push_back(ending); });
        engine.step();
    }
    void seconds(double s) {
        // Rounding guards against a quotient that lands just under a whole number: 2.1 s must give
        // 126 frames, and cutting off the fraction could give 125.
        for (long i = std::lround(s / kFrame); i > 0; --i) engine.step();
    }
    void queue(InputEventType type, Vec2 at = {}, std::string text = {}) {
        // This only puts the event in the backend's queue; the engine hears of it in the next
        // step.
        backend.queue({.type = type, .position = at, .count = 0, .text = std::move(text)});
    }
    // Down in one frame, up in the next, as a finger.
    void tap(Vec2 at) {
        // The move goes ahead of the press so that the pointer is already at the spot when the
        // button goes down. A tap costs two frames, which also run on the ad's countdown.
        queue(InputEventType::PointerMove, at);
        queue(InputEventType::PointerDown, at);
        engine.step();
        queue(InputEventType::PointerUp, at);
        engine.step();
    }
    // Where a part of the ad stands, whether it is shown or not.
    Vec2 centreOf(std::string_view name) {
        // The search goes through the live objects because `find`, which `shown` relies on, does
        // not give hidden ones. The object named must carry a Widget, as the result is used
        // unchecked. An unknown name fails the test but does not stop it, and the origin is
        // returned.
        for (GameObject* o : engine.liveObjects())
            if (o->name() == name) return o->getComponent<Widget>()->screenRect().centre();
        ADD_FAILURE() << "no object " << name;
        return {};
    }
    bool shown(std::string_view name) const { return engine.find(name) != nullptr; }
    std::string text(std::string_view name) const { return textOf(engine, name).value_or("<none>"); }

    // The order matters: the engine is built from the backend, the settings and the ad networks,
    // so they are declared before it and destroyed after it.
    HeadlessBackend backend{Size{800, 480}, kFrame};
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine{
        backend, settings,
        test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = kFrame, .assetsDir = VANTORO_ASSETS})};
    std::vector<SandboxShow> endings;
};

// The rig is kept apart from the fixture so that table tests can build a new one for each case.
class AdScreen : public ::testing::Test, public AdScreenRig {};

TEST_F(AdScreen, NothingIsShownWhileNoAdHoldsTheScreen) {
    seconds(1);
    EXPECT_FALSE(shown("sandbox_ad"));
    EXPECT_FALSE(engine.lastFrame().containsText("Test ad"));
}

TEST(AdScreenLabels, EachNetworkAndFormatIsNamedWithItsId) {
    struct Case {
        AdNetworkKind network;
        AdFormat format;
        const char* id;
        const char* label;
        const char* networkName;
        const char* countdown;
    };
    const Case cases[] = {
        {AdNetworkKind::Velox, AdFormat::Interstitial, "Interstitial_Android",
         "Interstitial · Velox unit Interstitial_Android", "Velox", "Close in 5 s"},
        {AdNetworkKind::Velox, AdFormat::Rewarded, "Rewarded_Android", "Rewarded video · Velox unit Rewarded_Android",
         "Velox", "Reward in 5 s"},
        {AdNetworkKind::AdColony, AdFormat::Interstitial, "vz9b3e51a0c47d28f6e1",
         "Interstitial · AdColony zone vz9b3e51a0c47d28f6e1", "AdColony", "Close in 5 s"},
        {AdNetworkKind::AdColony, AdFormat::Rewarded, "vz71c4a9e2f05b3d86a2",
         "Rewarded video · AdColony zone vz71c4a9e2f05b3d86a2", "AdColony", "Reward in 5 s"},
        {AdNetworkKind::Audience, AdFormat::Interstitial, "4817260395518273_7302956184407362",
         "Interstitial · Audience Network placement 4817260395518273_7302956184407362", "Audience Network",
         "Close in 5 s"},
        {AdNetworkKind::Audience, AdFormat::Rewarded, "4817260395518273_7302956184407363",
         "Rewarded video · Audience Network placement 4817260395518273_7302956184407363", "Audience Network",
         "Reward in 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new rig for each case means that no ad of the case before still holds the screen.
        AdScreenRig s;
        s.show(c.network, c.format, c.id);
        ASSERT_TRUE(s.shown("sandbox_ad"));
        EXPECT_EQ(s.text("sandbox_ad"), c.label);
        EXPECT_EQ(s.text("sandbox_ad_network"), c.networkName);
        EXPECT_EQ(s.text("sandbox_ad_countdown"), c.countdown);
        // The widget texts above could be right and still not be drawn, so the frame itself is
        // searched too.
        const DrawList& frame = s.engine.lastFrame();
        for (const char* drawn : {"Test ad", c.networkName, c.countdown})
            EXPECT_TRUE(frame.containsText(drawn)) << drawn;
        EXPECT_EQ(s.shown("sandbox_ad_skip"), c.format == AdFormat::Rewarded);
        EXPECT_FALSE(s.shown("sandbox_ad_close"));
    }
}

TEST_F(AdScreen, CountsDownAndOffersCloseOnlyOnceTheAdHasRunItsLength) {
    show(AdNetworkKind::Velox, AdFormat::Interstitial, "Interstitial_Android", 3);
    // The position is taken while the button is still hidden, so the same point can be pressed
    // before and after close is offered.
    const Vec2 close = centreOf("sandbox_ad_close");
    seconds(1.5);
    // The countdown rounds up: about 1.5 of the 3 seconds are left here, and it reads 2.
    EXPECT_EQ(text("sandbox_ad_countdown"), "Close in 2 s");
    EXPECT_FALSE(shown("sandbox_ad_close"));
    tap(close);
    EXPECT_TRUE(shown("sandbox_ad")) << "a press where close will be does nothing before it is offered";
    EXPECT_TRUE(endings.empty());

    // The ad has now run its 3 seconds: the frame in `show`, 90 frames, the 2 of the tap and 90
    // more make 183, and 180 are needed.
    seconds(1.5);
    ASSERT_TRUE(shown("sandbox_ad_close"));
    EXPECT_EQ(text("sandbox_ad_countdown"), "The ad can be closed");
    tap(close);
    EXPECT_EQ(endings, std::vector{SandboxShow::Completed});
    EXPECT_FALSE(shown("sandbox_ad"));
    EXPECT_FALSE(clock().screenAd());
}

TEST_F(AdScreen, ARewardedVideoOffersSkipWhileItRunsAndSkipEndsItUnrewarded) {
    show(AdNetworkKind::AdColony, AdFormat::Rewarded, "vz71c4a9e2f05b3d86a2", 5);
    seconds(1);
    ASSERT_TRUE(shown("sandbox_ad_skip"));
    EXPECT_EQ(text("sandbox_ad_countdown"), "Reward in 4 s");
    tap(centreOf("sandbox_ad_skip"));
    EXPECT_EQ(endings, std::vector{SandboxShow::Skipped});
    EXPECT_FALSE(shown("sandbox_ad"));
}

TEST_F(AdScreen, SkipGoesOnceTheRewardIsEarnedAndAnInterstitialNeverOffersIt) {
    show(AdNetworkKind::Audience, AdFormat::Rewarded, "4817260395518273_7302956184407363", 2);
    // Slightly more than the ad's 2 seconds, so the reward is earned with a few frames to spare.
    seconds(2.1);
    EXPECT_FALSE(shown("sandbox_ad_skip"));
    EXPECT_TRUE(shown("sandbox_ad_close"));
    EXPECT_EQ(text("sandbox_ad_countdown"), "Reward earned");
    tap(centreOf("sandbox_ad_close"));
    EXPECT_EQ(endings, std::vector{SandboxShow::Completed});

    show(AdNetworkKind::Audience, AdFormat::Interstitial, "4817260395518273_7302956184407362", 2);
    EXPECT_FALSE(shown("sandbox_ad_skip"));
    // The skip button exists for an interstitial too, only hidden, which is why its place can be
    // looked up and pressed.
    tap(centreOf("sandbox_ad_skip"));
    EXPECT_TRUE(shown("sandbox_ad")) << "where skip would be, an interstitial has nothing";
    // Calling the method directly goes round the hidden button, so this checks that `skipAd`
    // itself refuses an interstitial.
    engine.find("sandbox_ads")->getComponent<SandboxAdScreen>()->skipAd();
    EXPECT_TRUE(clock().screenAd()) << "skip is not a way out of an interstitial";
}

TEST_F(AdScreen, ItDrawsOverTheWidgetsAndTheImmediateModeGui) {
    auto& panel = engine.createObject("app_panel").addComponent<UiLabel>();
    panel.text = "App widget";
    engine.createObject("form").addComponent<Form>();
    show(AdNetworkKind::Velox, AdFormat::Interstitial, "Interstitial_Android");
    const auto& commands = engine.lastFrame().commands();
    // Commands are drawn in list order, so a higher index lies on top. The result is the first
    // match, or -1 when nothing matches.
    auto indexOf = [&](auto matches) {
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (matches(commands[i])) return static_cast<long>(i);
        return -1L;
    };
    const long widget = indexOf([](const DrawCommand& c) { return c.text == "App widget"; });
    const long gui = indexOf([](const DrawCommand& c) { return c.text == "GUI button"; });
    const long veil = indexOf([](const DrawCommand& c) {
        // The veil is known by its shape: it fills the whole 800 by 480 screen and is nearly
        // opaque, with an alpha above 200 of 255.
        return c.kind == DrawKind::Shape && c.rect == Rect{0, 0, 800, 480} && c.color.a > 200;
    });
    // Without these two checks a missing widget or button, at -1, would let the comparisons below
    // pass for nothing.
    ASSERT_GE(widget, 0);
    ASSERT_GE(gui, 0);
    EXPECT_GT(veil, gui) << "the veil covers the immediate-mode GUI";
    EXPECT_GT(veil, widget);
}

// Everything the app could hear of the input.
struct Heard {
    int appClicks = 0;
    int guiClicks = 0;
    int worldPresses = 0;
    int backs = 0;
    std::string typed;
    Vec2 pointer;

    // Comparing all the fields at once means that a press which leaks somewhere unexpected, say
    // into the world as well as a button, is caught too.
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by its argument type and uses it to print both sides of a failed
// comparison.
void PrintTo(const Heard& h, std::ostream* os) {
    *os << "{app clicks " << h.appClicks << ", GUI clicks " << h.guiClicks << ", world presses " << h.worldPresses
        << ", backs " << h.backs << ", typed '" << h.typed << "', pointer " << h.pointer.x << "," << h.pointer.y << "}";
}

// A widget button under the card, an immediate-mode form whose field has the keyboard, and the world.
struct AppBehindTheAd : AdScreenRig {
    // The rig is a base class, so the engine is ready when the references below are filled in, and
    // they are ready when this body runs.
    AppBehindTheAd() {
        auto& button = engine.createObject("app_btn").addComponent<UiButton>();
        button.size = {160, 60};
        button.onClick = {bind(clicks, &Clicks::click)};
        // The tap gives the text field the keyboard. Otherwise typed text would go nowhere even
        // without an ad, and the test would prove nothing.
        tap(Form::kField.centre());
    }
    [[nodiscard]] Heard heard() const {
        return {clicks.count, form.clicks, world.presses, world.backs, form.text, world.pointer};
    }
    void key(InputEventType type, std::string text = {}) {
        queue(type, {}, std::move(text));
        engine.step();
    }

    // The engine owns these components and the references only point at them, so nothing here may
    // load a scene or destroy the objects.
    Clicks& clicks = engine.createObject("menu").addComponent<Clicks>();
    Form& form = engine.createObject("form").addComponent<Form>();
    WorldProbe& world = engine.createObject("board").addComponent<WorldProbe>();
};

TEST(AdScreenInput, NoPressBackKeyTextOrPointerReachesTheAppUntilTheAdIsClosed) {
    struct Case {
        const char* what;
        std::function<void(AppBehindTheAd&)> act;
        // What the same input changes once the ad is gone.
        std::function<bool(const Heard& before, const Heard& after)> reached;
    };
    // Each input is sent twice, once behind the ad and once after it closes. The second run shows
    // that the input does work, so silence in the first is the ad's doing. Counts are compared
    // with those taken just before, since the set-up tap may already have left its mark. The
    // widget button is pressed at 400,240, the middle of the screen.
    const Case cases[] = {
        {"a press on a widget",
         [](AppBehindTheAd& t) {
             t.tap({400, 240});
         },
         [](const Heard& a, const Heard& b) { return b.appClicks == a.appClicks + 1; }},
        {"a press on a GUI button", [](AppBehindTheAd& t) { t.tap(Form::kButton.centre()); },
         [](const Heard& a, const Heard& b) { return b.guiClicks == a.guiClicks + 1; }},
        {"a press on the world",
         [](AppBehindTheAd& t) {
             t.tap({60, 60});
         },
         [](const Heard& a, const Heard& b) { return b.worldPresses == a.worldPresses + 1; }},
        {"the back key", [](AppBehindTheAd& t) { t.key(InputEventType::Back); },
         [](const Heard& a, const Heard& b) { return b.backs == a.backs + 1; }},
        {"typed text", [](AppBehindTheAd& t) { t.key(InputEventType::Text, "abc"); },
         [](const Heard& a, const Heard& b) { return b.typed == a.typed + "abc"; }},
        {"a pointer move",
         [](AppBehindTheAd& t) {
             t.queue(InputEventType::PointerMove, {700, 60});
             t.engine.step();
         },
         [](const Heard&, const Heard& b) {
             return b.pointer == Vec2{700, 60};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppBehindTheAd t;
        // A length of 1 second is enough for the act to happen while the ad still runs, and for
        // close to be offered after `seconds(1)` below.
        t.show(AdNetworkKind::Velox, AdFormat::Rewarded, "Rewarded_Android", 1);
        const Heard before = t.heard();
        c.act(t);
        EXPECT_EQ(t.heard(), before);
        t.seconds(1);
        t.tap(t.centreOf("sandbox_ad_close"));
        ASSERT_FALSE(t.shown("sandbox_ad"));
        // The state is read again here because the tap that closed the ad may itself have changed
        // what the app has heard.
        const Heard closed = t.heard();
        c.act(t);
        EXPECT_TRUE(c.reached(closed, t.heard())) << "once the ad is gone, the same input reaches the app";
    }
}

TEST_F(AdScreen, ItStaysUpAcrossASceneLoadAndStillCloses) {
    engine.registerScene("menu", [](Engine& e) { e.createObject("menu_thing"); });
    engine.registerScene("match", [](Engine& e) { e.createObject("match_thing"); });
    engine.loadScene("menu");
    show(AdNetworkKind::AdColony, AdFormat::Interstitial, "vz9b3e51a0c47d28f6e1", 2);
    // The load comes while the ad is up. The step after it lets the new scene take over before
    // anything is checked.
    engine.loadScene("match");
    engine.step();
    EXPECT_EQ(engine.sceneName(), "match");
    EXPECT_TRUE(shown("sandbox_ad"));
    EXPECT_EQ(text("sandbox_ad"), "Interstitial · AdColony zone vz9b3e51a0c47d28f6e1");
    seconds(2);
    tap(centreOf("sandbox_ad_close"));
    EXPECT_EQ(endings, std::vector{SandboxShow::Completed});
    EXPECT_FALSE(shown("sandbox_ad"));
}

TEST(AdScreenOverTheBoard, APressOverAColumnDropsNothingWhileTheAdIsUp) {
    game_test::MatchFixture m;
    installSandboxAdScreen(m.engine, m.ads.clock());
    m.step();
    ASSERT_TRUE(m.aiming());
    // The match fixture has its own engine and ad networks, so the ad is presented straight to its
    // clock, and its ending is ignored.
    m.ads.clock().present(
        {.network = AdNetworkKind::Velox, .format = AdFormat::Interstitial, .id = "Interstitial_Android", .length = 5},
        [](SandboxShow) {});
    m.step();
    const float hoverX = GameControllerTestPeer::pointerPiece(m.controller())->position().x;
    // The press goes to a column away from the hovering piece: to 5 if it hovers left of 3,
    // otherwise to 1. Over its own column, a piece that wrongly followed the pointer would not be
    // seen to move.
    m.pressColumn(hoverX < 3 ? 5.f : 1.f);
    // Thirty frames, half a second at 60 a second, give a wrongly started drop time to show.
    m.step(30);
    EXPECT_FALSE(GameController::isDropping);
    EXPECT_TRUE(m.landed().empty());
    EXPECT_EQ(GameControllerTestPeer::pointerPiece(m.controller())->position().x, hoverX)
        << "the hovering piece does not follow a pointer behind the ad";
}

}  // namespace
}  // namespace vantoro::testing
