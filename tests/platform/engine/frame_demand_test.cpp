// When the engine on a real clock asks for its next frame: at once while anything may move, at the time
// of the earliest timer, or only on input; and what the backend is told after each frame. The clock is the
// test's own, so a wait of minutes is one assignment.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/task.h"
#include "platform/gui/gui.h"
#include "platform/jobs/jobs.h"
#include "platform/settings/settings.h"
#include "platform/support/engine_fixture.h"
#include "platform/ui/widget.h"
#include "support/fake_http_client.h"

namespace vantoro::testing {
namespace {

// A headless backend whose clock the test sets, and which keeps what each frame answered.
class ClockedBackend final : public Backend {
public:
    HeadlessBackend inner;
    double clock = 0;
    std::vector<NextFrame> scheduled;

    void pollEvents(std::vector<InputEvent>& out) override { inner.pollEvents(out); }
    [[nodiscard]] Size screenSize() const override { return inner.screenSize(); }
    void present(const DrawList& frame) override { inner.present(frame); }
    bool saveScreenshot(const DrawList&, const std::string&) override { return false; }
    AudioDevice& audio() override { return inner.audio(); }
    [[nodiscard]] double now() override { return clock; }
    void waitForNextFrame(const NextFrame& next) override { scheduled.push_back(next); }
    [[nodiscard]] std::string rendererName() const override { return "clocked"; }
};

// A settings store with a write waiting to be tried again, as a locked database leaves it.
class RetryingSettings final : public Settings {
public:
    bool retrying = false;
    MemorySettings store;

    [[nodiscard]] std::optional<SettingValue> get(std::string_view key) const override { return store.get(key); }
    void set(std::string_view key, SettingValue value) override { store.set(key, std::move(value)); }
    [[nodiscard]] std::map<std::string, SettingValue> all() const override { return store.all(); }
    [[nodiscard]] std::optional<int> addInt(std::string_view key, int amount) override {
        return store.addInt(key, amount);
    }
    [[nodiscard]] Statistics statistics() const override { return store.statistics(); }
    bool storeStatistics(const Statistics& table) override { return store.storeStatistics(table); }
    [[nodiscard]] bool needsFrames() const override { return retrying; }
};

// A polled service (an ad network) that wants its next poll at a set time.
class TimedService final : public PolledService {
public:
    double wantsAt = FrameDemand::kNever;
    void poll(double, std::uint64_t) override {}
    [[nodiscard]] double frameNeededAt(double) const override { return wantsAt; }
};

class CountingService final : public PolledService {
public:
    void poll(double, std::uint64_t) override {}
};

// Does, each frame, whatever the case asks of it.
class Actor : public ComponentBase<Actor> {
public:
    std::function<void(Actor&)> each;
    std::function<void(Gui&)> gui;

protected:
    void onUpdate() override {
        if (each) each(*this);
    }
    void onGui(Gui& g) override {
        if (gui) gui(g);
    }
};

Task waitFor(double seconds, bool& done) {
    co_await waitSeconds(seconds);
    done = true;
}

Task everyFrame() {
    for (;;) co_await nextFrame();
}

Task untilFlag(const bool& flag) {
    co_await waitUntil([&flag] { return flag; });
}

struct RealClockEngine {
    explicit RealClockEngine(std::vector<PolledService*> polled = {})
        : engine(backend, settings, {.seed = 1, .services = {.http = &http, .polled = std::move(polled)}}) {}

    // Frames 1/60 s apart, until the picture has been still long enough for the loop to wait.
    void settle(int frames = 6) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void frame(double dt = 1.0 / 60) {
        backend.clock += dt;
        backend.waitForNextFrame(engine.frame());
    }
    // The frame as the backend would run it after waiting until the engine's time.
    void frameWhenDue() {
        ASSERT_FALSE(backend.scheduled.empty());
        const double at = backend.scheduled.back().at;
        ASSERT_TRUE(std::isfinite(at));
        backend.clock = std::max(backend.clock, at);
        backend.waitForNextFrame(engine.frame());
    }

    ClockedBackend backend;
    RetryingSettings settings;
    FakeHttpClient http;
    Engine engine;
    Actor& actor = engine.createObject("actor").addComponent<Actor>();
};

TEST(FrameDemand, AskedForAtOnceWhileAnythingMayMoveAndOnInputOnlyWhenStill) {
    struct Case {
        const char* what;
        std::function<void(RealClockEngine&)> arrange;
        bool immediate;
    };
    const bool never = false;
    const Case cases[] = {
        {"a still picture", [](RealClockEngine&) {}, false},
        {"a picture that changes every frame",
         [](RealClockEngine& e) {
             auto& label = e.engine.createObject("label").addComponent<UiLabel>();
             e.actor.each = [&label](Actor& a) { label.text = std::to_string(a.engine().frameCount()); };
         },
         true},
        {"a task waiting for the next frame", [](RealClockEngine& e) { e.actor.startTask(everyFrame()); }, true},
        {"a task waiting on a condition", [&never](RealClockEngine& e) { e.actor.startTask(untilFlag(never)); }, true},
        {"a frame requested each frame",
         [](RealClockEngine& e) { e.actor.each = [](Actor& a) { a.engine().requestFrame(); }; }, true},
        {"a web request in flight",
         [](RealClockEngine& e) {
             e.http.setNoReply("http://config.test/");
             e.actor.each = [&e, held = std::shared_ptr<HttpCall>()](Actor&) mutable {
                 if (!held) held = e.http.send(HttpRequest::get("http://config.test/"));
             };
         },
         true},
        {"a settings write waiting to be retried", [](RealClockEngine& e) { e.settings.retrying = true; }, true},
        {"a job waiting for the main thread",
         [](RealClockEngine& e) {
             e.actor.each = [held = std::make_shared<std::vector<JobHandle>>()](Actor& a) {
                 held->push_back(a.engine().jobs().submit([](const std::atomic<bool>&) {}));
             };
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RealClockEngine e;
        c.arrange(e);
        e.settle();
        const FrameDemand demand = e.engine.nextFrameDue();
        EXPECT_EQ(demand.immediate(), c.immediate);
        if (!c.immediate) {
            EXPECT_EQ(demand.dueAt(), FrameDemand::kNever) << "only input calls for a frame";
        }
        ASSERT_FALSE(e.backend.scheduled.empty());
        EXPECT_EQ(e.backend.scheduled.back().at == 0, c.immediate);
    }
}

TEST(FrameDemand, AStillPictureIsFollowedByAFewFramesAfterInputOrAChangeBeforeTheLoopWaits) {
    RealClockEngine e;
    e.settle();
    ASSERT_FALSE(e.engine.nextFrameDue().immediate());
    // A flag set by a click may be read by the next frame's update: the frames after input still run.
    e.backend.inner.queue({InputEventType::PointerMove, {10, 10}, 0, {}});
    e.frame();
    std::vector<bool> immediate;
    for (int i = 0; i < 4; ++i) {
        immediate.push_back(e.engine.nextFrameDue().immediate());
        e.frame();
    }
    EXPECT_EQ(immediate, (std::vector<bool>{true, true, true, false}));
}

TEST(FrameDemand, TimersSetTheTimeOfTheNextFrame) {
    struct Case {
        const char* what;
        double serviceAt;    // a polled service's wish, in seconds from the settled frame
        double taskSeconds;  // a task's timed wait begun in the settled frame (0: none)
        double expectedDelay;
    };
    const Case cases[] = {
        {"a task's timed wait", FrameDemand::kNever, 2.5, 2.5},
        {"a polled service's time", 4.0, 0, 4.0},
        {"the earlier of the two", 1.5, 2.5, 1.5},
        {"a polled service that wants the next frame", 0.0, 2.5, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TimedService service;
        RealClockEngine e({&service});
        e.settle();
        bool done = false;
        if (c.taskSeconds > 0) e.actor.startTask(waitFor(c.taskSeconds, done));
        service.wantsAt = e.engine.time() + c.serviceAt;
        const FrameDemand demand = e.engine.nextFrameDue();
        EXPECT_NEAR(demand.delay(), c.expectedDelay, 1e-9);
        EXPECT_EQ(demand.immediate(), c.expectedDelay == 0);
    }
}

TEST(FrameDemand, APolledServiceThatCannotTellAsksForEveryFrame) {
    CountingService service;
    RealClockEngine e({&service});
    e.settle();
    EXPECT_TRUE(e.engine.nextFrameDue().immediate());
}

TEST(FrameDemand, ATimedWaitResumesInTheFrameTheLoopWokeForHoweverLongItSlept) {
    RealClockEngine e;
    e.settle();
    bool done = false;
    e.actor.startTask(waitFor(30, done));
    e.frame();
    // Nothing moves for half a minute: one frame at the wait's end, not a clock held back by the stall guard.
    e.frameWhenDue();
    EXPECT_NEAR(e.engine.time() - (6 + 1) / 60.0, 30, 1.0 / 60);
    EXPECT_TRUE(done);
}

TEST(FrameDemand, AFocusedFieldOnScreenWakesTheLoopForEachBlinkOfItsCaret) {
    RealClockEngine e;
    bool shown = true;
    std::string name;
    e.actor.gui = [&](Gui& gui) {
        if (!shown) return;
        gui.setNextControlName("name");
        name = gui.textField({100, 100, 200, 40}, name, 10);
    };
    e.settle();
    EXPECT_EQ(e.engine.nextFrameDue().dueAt(), FrameDemand::kNever) << "no field has the focus";
    e.backend.inner.queue({InputEventType::Key, {}, static_cast<int>(Key::Tab), {}});
    e.settle();
    ASSERT_EQ(e.engine.gui().focusedControl(), "name");
    const double t = e.engine.time();
    EXPECT_DOUBLE_EQ(e.engine.nextFrameDue().dueAt(), (std::floor(t * 2) + 1) / 2);
    // A field that is no longer drawn blinks nowhere, though it keeps the focus.
    shown = false;
    e.settle();
    EXPECT_EQ(e.engine.nextFrameDue().dueAt(), FrameDemand::kNever);
}

TEST(FrameDemand, TheBackendHearsOfRequestsInFlightSoTheirRepliesEndItsWait) {
    RealClockEngine e;
    e.http.setReply("http://config.test/", HttpResult::ok("orders"), 3);
    std::shared_ptr<HttpCall> call = e.http.send(HttpRequest::get("http://config.test/"));
    e.frame();
    ASSERT_FALSE(e.backend.scheduled.empty());
    EXPECT_EQ(e.backend.scheduled.back().http, &e.http);
    e.settle();
    ASSERT_TRUE(call->done());
    EXPECT_EQ(e.backend.scheduled.back().http, nullptr) << "nothing in flight";
}

TEST(FrameDemand, AFixedClockSchedulesNothingAndRunsEveryFrameAsBefore) {
    ClockedBackend backend;
    MemorySettings settings;
    Engine engine(backend, settings, {.seed = 1, .fixedDeltaTime = 0.25});
    auto& actor = engine.createObject("actor").addComponent<Actor>();
    bool done = false;
    actor.startTask(waitFor(1.0, done));
    std::vector<bool> doneAt;
    for (int i = 0; i < 6; ++i) {
        engine.step();
        doneAt.push_back(done);
    }
    EXPECT_TRUE(backend.scheduled.empty());
    EXPECT_EQ(backend.inner.framesPresented(), 6u);
    EXPECT_EQ(doneAt, (std::vector<bool>{false, false, false, true, true, true}));
}

}  // namespace
}  // namespace vantoro::testing
