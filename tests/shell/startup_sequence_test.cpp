// The start-up sequence: consent states, the sign-in request, the splash timing and the presses it holds,
// and a missing activity, launched from the real start-up scene with stand-ins for "home" and "game".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/analytics/memory_analytics.h"
#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sandbox_ads/sandbox_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/services/recording_system_services.h"
#include "platform/settings/settings.h"
#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"
#include "scenes/startup_scene.h"
#include "shell/activity_contract.h"
#include "shell/tessera_engine.h"
#include "shell/velox_analytics.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

// One frame of engine time. A tap takes two frames, about 0.033 s, so a tap begun at 0.9 s is over
// before the splash goes down one second after start-up.
constexpr double kDt = 1.0 / 60;
// Holds 0 once consent is given and 1 while it is pending. Start-up writes 1 when the key is
// absent and leaves a value such as 2 alone, which then counts as no reason to prompt.
constexpr const char* kPrivacyKey = "isPrivacyPolicy";

// The time is the engine's clock, not the wall clock, so the gap between two calls can be compared
// to well under a frame.
struct ActivityCall {
    std::string method;
    double time;
};

// Counts the clicks of the controls bound to it.
class Clicks : public ComponentBase<Clicks> {
public:
    // The counter is borrowed and must outlive the component. In Launch it does, because the
    // engine that owns the component is destroyed before homeClicks.
    explicit Clicks(int* count) : count_(count) {}
    void click() { ++*count_; }

private:
    int* count_;
};

// With present false the class is never defined and the other two flags have no effect. With
// isLoginFails true the call to isLogin fails whatever signedIn says.
struct ActivityOptions {
    bool present = true;
    bool signedIn = true;
    bool isLoginFails = false;
};

// A launch of the app: the start-up scene with the activity as a host class that notes every call it
// gets with the engine's clock.
class Launch {
public:
    // The order matters: statics are reset and consent is stored first, then the host class and
    // services are set up, then the engine is made, and the start-up scene is loaded last, once
    // the scenes it leads to are registered.
    explicit Launch(std::optional<int> storedConsent, ActivityOptions activity = {}) {
        // These are static and outlive an engine, so without the reset a second Launch in the same
        // process would begin with what the first one left, and a check such as the one on AppID
        // could pass on an old value.
        tessera_engine::is_show_prompt = false;
        tessera_engine::is_active_menu = false;
        tessera_engine::ads_skin = nullptr;
        tessera_engine::AppID.clear();
        if (storedConsent) settings.setInt(kPrivacyKey, *storedConsent);
        if (activity.present) defineActivity(activity);

        EngineOptions options;
        options.seed = 1;
        options.fixedDeltaTime = kDt;
        options.assetsDir = VANTORO_ASSETS;
        options.services.java = &bridge;
        options.services.system = &system;
        options.services.analytics = &analytics;
        ads.provideTo(options.services);
        engine = std::make_unique<Engine>(backend, settings, options);
        engine->registerScene("startup", buildStartupScene);
        // This builder and the bodies made by noted() hold a pointer to this Launch, so the object
        // has to stay where it was built.
        engine->registerScene("home", [this](Engine& e) {
            e.createObject("home_standin");
            GameObject& control = e.createObject("home_btn");
            const Clicks& clicks = control.addComponent<Clicks>(&homeClicks);
            control.addComponent<UiButton>().onClick = {bind(clicks, &Clicks::click)};
        });
        engine->registerScene("game", [](Engine& e) { e.createObject("game_standin"); });
        engine->loadScene("startup");
    }

    // The small slack absorbs rounding in the clock: a time that should be 1.0 but comes out a
    // hair below it does not cost an extra frame. A time already passed runs no frame at all.
    void runUntil(double time) {
        while (engine->time() + 1e-9 < time) engine->step();
    }
    // Press and release on a widget, one frame each; returns the time of the click.
    double tap(const char* name) {
        GameObject* target = engine->find(name);
        // EXPECT rather than ASSERT, as ASSERT can only leave a function that returns void. The
        // check after it keeps a missing widget from being dereferenced.
        EXPECT_NE(target, nullptr) << name;
        if (!target) return engine->time();
        // The point is taken once, before the press, so the release lands on the same spot even if
        // the press moves or hides the widget.
        const Vec2 at = target->getComponent<Widget>()->screenRect().centre();
        backend.queue({InputEventType::PointerDown, at, 0, {}});
        engine->step();
        backend.queue({InputEventType::PointerUp, at, 0, {}});
        engine->step();
        return engine->time();
    }
    // Times come in call order. The result is empty when the method was never called, so its size
    // doubles as the number of calls.
    [[nodiscard]] std::vector<double> timesOf(const std::string& method) const {
        std::vector<double> out;
        for (const auto& c : calls)
            if (c.method == method) out.push_back(c.time);
        return out;
    }
    // Relies on find() passing over inactive objects: the shell keeps its prompt hidden rather
    // than destroying it, so the object is still there after consent.
    [[nodiscard]] bool promptShown() const { return engine->find("privacy_policy_prompt") != nullptr; }
    // Dereferences without a check, so it may only be called while the shell object exists. That
    // object is kept across scene loads.
    [[nodiscard]] tessera_engine& shell() const {
        return *engine->find("tessera_engine")->getComponent<tessera_engine>();
    }

    HeadlessBackend backend;
    MemorySettings settings;
    HostJavaBridge bridge;
    RecordingSystemServices system;
    MemoryAnalytics analytics;
    std::vector<ActivityCall> calls;
    int homeClicks = 0;
    SandboxAdNetworks ads;
    // Declared last so that it is destroyed first, while the backend, settings, services and click
    // counter it was given are still alive.
    std::unique_ptr<Engine> engine;

private:
    // The answer is captured by copy, since the reference would dangle once defineActivity()
    // returns. The method name is kept as a bare pointer until the call, so it has to be a
    // literal.
    HostMethod noted(const char* method, JavaType result, const HostValue& answer) {
        return {.result = result, .params = {}, .body = [this, method, answer](const HostCall&) {
                    calls.push_back({method, engine->time()});
                    return answer;
                }};
    }
    void defineActivity(const ActivityOptions& activity) {
        HostClass& cls = bridge.defineClass(kActivityClass);
        cls.setStaticField("ctx", bridge.newObject(kActivityClass));
        cls.addMethod("isLogin", noted("isLogin", JavaType::Boolean, activity.signedIn));
        cls.addMethod("onSignInButtonClicked", noted("onSignInButtonClicked", JavaType::Void, {}));
        cls.addMethod("hideSplashView", noted("hideSplashView", JavaType::Void, {}));
        // Set after the method is added, and it takes the place of the signedIn answer.
        if (activity.isLoginFails) bridge.failMember(kActivityClass, "isLogin", "the games client is not ready");
    }
};

// Only a stored 1, or no value at all, brings up the prompt. Any other value goes straight to
// "home".
TEST(StartupSequence, StoredConsentDecidesBetweenThePromptAndHome) {
    struct Case {
        const char* label;
        std::optional<int> stored;
        int storedAfterStart;
        bool promptShown;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, 1, true},
        {"consent pending", 1, 1, true},
        {"consent given", 0, 0, false},
        {"a value that is not the flag", 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Launch launch(c.stored);
        launch.engine->step();
        EXPECT_EQ(tessera_engine::AppID, "1113");
        // Well past the one second the splash stays up, so the tap further down reaches the
        // prompt's control.
        launch.runUntil(3.0);
        // The fallback of -1 keeps an absent key apart from a stored 0 or 1.
        EXPECT_EQ(launch.settings.getInt(kPrivacyKey, -1), c.storedAfterStart);
        EXPECT_EQ(launch.promptShown(), c.promptShown);
        EXPECT_EQ(launch.engine->sceneName(), c.promptShown ? "startup" : "home");
        if (!c.promptShown) continue;

        launch.tap("accept_privacy");
        EXPECT_EQ(launch.settings.getInt(kPrivacyKey, -1), 0);
        EXPECT_FALSE(launch.promptShown());
        EXPECT_EQ(launch.engine->sceneName(), "home");
    }
}

TEST(StartupSequence, TheShellObjectLivesThroughEverySceneWithItsConsentPromptHidden) {
    Launch launch(0);
    launch.runUntil(0.5);
    launch.engine->loadScene("game");
    launch.engine->step();
    launch.engine->loadScene("home");
    launch.engine->step();
    GameObject* shell = launch.engine->find("tessera_engine");
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(shell->getComponent<tessera_engine>(), nullptr);
    EXPECT_EQ(Velox_Analytics::instance, shell->getComponent<Velox_Analytics>());
    // Reached through the shell's own field, because the hidden prompt cannot be looked up by
    // name.
    GameObject* prompt = shell->getComponent<tessera_engine>()->privacy_policy_prompt;
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->destroyed());
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(launch.engine->find("Main Camera"), nullptr) << "the start-up backdrop stays behind";
}

// Stopping the runs named "Hide" at the end of the first run also ends a second one still waiting, so a
// player who accepts within the first second gets one request: the splash is down by then.
TEST(StartupSequence, TheSplashIsHiddenOneSecondAfterStartUpAndAgainAfterAcceptance) {
    struct Case {
        const char* label;
        std::optional<int> stored;
        std::optional<double> acceptAt;
        bool secondRequest;
    };
    const Case cases[] = {
        {"consent given earlier", 0, std::nullopt, false},
        {"accepted after two seconds", std::nullopt, 2.0, true},
        {"accepted within the first second", std::nullopt, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Launch launch(c.stored);
        launch.engine->step();
        ASSERT_EQ(launch.timesOf("isLogin").size(), 1u);
        // The sign-in question marks the moment of start-up, so frames spent before it do not
        // count towards the one second.
        const double startedAt = launch.timesOf("isLogin").front();
        std::optional<double> acceptedAt;
        if (c.acceptAt) {
            // The handler itself: while the splash is up no press reaches the prompt's control.
            launch.runUntil(*c.acceptAt);
            launch.shell().accept_privacy();
            acceptedAt = launch.engine->time();
        }
        // The latest hide expected is one second after acceptance at 2.0, near 3.0, so an extra
        // request would have time to show itself.
        launch.runUntil(5.0);

        const auto hides = launch.timesOf("hideSplashView");
        ASSERT_EQ(hides.size(), c.secondRequest ? 2u : 1u);
        // The tolerance is far smaller than a frame of about 0.0167 s, so a hide that comes one
        // frame early or late fails.
        EXPECT_NEAR(hides[0] - startedAt, 1.0, 1e-6);
        if (c.secondRequest) {
            EXPECT_NEAR(hides[1] - *acceptedAt, 1.0, 1e-6);
        }
    }
}

// Presses on the consent prompt, or on "home" when that loads at once, count only once the splash is down.
TEST(StartupSequence, WhileTheSplashIsUpNoPressOrBackKeyReachesTheAppBeneathIt) {
    struct Case {
        const char* label;
        std::optional<int> stored;
        const char* control;
    };
    for (const Case c :
         {Case{"consent pending", std::nullopt, "accept_privacy"}, Case{"consent given", 0, "home_btn"}}) {
        SCOPED_TRACE(c.label);
        Launch launch(c.stored);
        launch.engine->step();
        launch.tap(c.control);
        launch.backend.queue({InputEventType::Back, {}, 0, {}});
        launch.engine->step();
        EXPECT_TRUE(launch.engine->input().captured()) << "the back key went to the splash";
        launch.runUntil(0.9);
        launch.tap(c.control);
        // Neither tap got through: pending consent still reads the 1 written at start-up, and
        // consent given earlier still reads 0.
        EXPECT_EQ(launch.settings.getInt(kPrivacyKey, -1), c.stored.value_or(1));
        EXPECT_EQ(launch.homeClicks, 0);

        launch.runUntil(1.1);
        ASSERT_EQ(launch.timesOf("hideSplashView").size(), 1u);
        // The same control as before now responds, which shows that the splash was what held the
        // earlier presses and not a control that never works.
        launch.tap(c.control);
        EXPECT_EQ(launch.settings.getInt(kPrivacyKey, -1), 0);
        EXPECT_EQ(launch.homeClicks, c.stored ? 1 : 0);
        EXPECT_EQ(launch.engine->sceneName(), "home");
    }
}

TEST(StartupSequence, SignInIsRequestedOncePerLaunchOnlyWhenThePlayerIsNotSignedIn) {
    struct Case {
        const char* label;
        ActivityOptions activity;
        std::size_t requests;
    };
    // The third case has a signed-in player whose answer fails. It must be treated as not signed
    // in, so one request is made and is_login stays false.
    const Case cases[] = {
        {"signed in", {.present = true, .signedIn = true, .isLoginFails = false}, 0},
        {"not signed in", {.present = true, .signedIn = false, .isLoginFails = false}, 1},
        {"the answer fails", {.present = true, .signedIn = true, .isLoginFails = true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Launch launch(0, c.activity);
        // The tour through "game" and back to "home" would bring out a request that is repeated on
        // a scene load.
        launch.runUntil(1.5);
        launch.engine->loadScene("game");
        launch.engine->step();
        launch.engine->loadScene("home");
        launch.runUntil(3.0);
        EXPECT_EQ(launch.timesOf("onSignInButtonClicked").size(), c.requests);
        EXPECT_EQ(launch.shell().is_login, c.activity.signedIn && !c.activity.isLoginFails);
        // References taken through the bridge have to be released on each path, including the one
        // where the call fails.
        EXPECT_EQ(launch.bridge.liveReferences(), 0u);
    }
}

TEST(StartupSequence, WithoutTheActivityEveryStepStillRunsAndHomeIsReached) {
    // Made before the launch so that it also catches what is logged while the start-up scene is
    // being loaded.
    LogCapture log;
    Launch launch(0, {.present = false, .signedIn = false, .isLoginFails = false});
    launch.runUntil(2.0);
    EXPECT_EQ(launch.engine->sceneName(), "home");
    EXPECT_EQ(tessera_engine::AppID, "1113");
    EXPECT_NE(tessera_engine::ads_skin, nullptr);
    EXPECT_FALSE(launch.shell().is_login);
    const std::string text = log.text();
    // Each method name in the log shows that its call was attempted, so one failed call does not
    // stop the steps after it.
    EXPECT_THAT(text, HasSubstr("\"isLogin\""));
    EXPECT_THAT(text, HasSubstr("\"onSignInButtonClicked\""));
    EXPECT_THAT(text, HasSubstr("\"hideSplashView\"")) << "the splash task ran to its call";
    EXPECT_EQ(launch.bridge.liveReferences(), 0u);
}

}  // namespace
}  // namespace vantoro::testing
