/*
 * Checks the coroutine tasks that components start: when they resume, in what order, and what ends
 * them. A task runs at once up to its first wait and then continues in the task phase of a later
 * frame, after the updates and before the late updates. Most tasks here log their name with the
 * frame number, so an expected list fixes both order and timing. The task count shows whether an
 * ended task was really removed.
 */
#include <algorithm>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Log entries read "name@frame".
void mark(Log* log, const Engine* e, std::string_view name) {
    log->push_back(std::string(name) + "@" + std::to_string(e->frameCount()));
}

// Logs one entry per frame and a last one when done, so 2 steps give 3 entries. The name is taken
// by value because it is read again after the caller's argument is gone.
Task frameByFrame(Log* log, Engine* e, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        mark(log, e, name);
        co_await nextFrame();
    }
    mark(log, e, name + " done");
}

// Waits before its first entry, so starting it logs nothing until the next frame.
Task forever(Log* log, Engine* e, std::string name) {
    for (;;) {
        co_await nextFrame();
        mark(log, e, name);
    }
}

Task afterSeconds(Log* log, Engine* e, double seconds) {
    co_await waitSeconds(seconds);
    mark(log, e, "woke");
}

class Tasks : public EngineTest {
protected:
    GameObject& object = engine.createObject("host");
    Host& host = object.addComponent<Host>();
};

TEST_F(Tasks, FirstStepRunsAtStartAndNextFrameResumesInTheFollowingFrame) {
    engine.step();
    host.startTask(frameByFrame(&log, &engine, "t", 2));
    // The first entry is there without another step: startTask itself ran the task up to its first
    // wait.
    EXPECT_THAT(log, ElementsAre("t@1"));
    frames(3);
    EXPECT_THAT(log, ElementsAre("t@1", "t@2", "t done@3"));
    EXPECT_EQ(engine.tasks().count(), 0u);
}

TEST_F(Tasks, WaitSecondsResumesInTheFrameThatReachesTheMark) {
    struct Case {
        double dt;
        double seconds;
        int framesLater;
    };
    // Each wait ends after seconds divided by dt frames, so 0.25 s at 1/60 takes 15. A wait of
    // zero still takes one frame.
    const Case cases[] = {
        {1.0 / 60, 1.0, 60}, {1.0 / 60, 0.25, 15}, {1.0 / 60, 1.0 / 60, 1}, {1.0 / 60, 0, 1},
        {0.02, 1.0, 50},     {0.01, 1.0, 100},     {0.1, 0.3, 3},
    };
    for (const auto& c : cases) {
        // Rounding in a clock that has run for long must not shift the wake-up by a frame, so the
        // same waits are repeated from frame 7 and frame 5000.
        for (int startFrame : {0, 7, 5000}) {
            Rig rig({800, 480}, c.dt);
            auto& h = rig.engine.createObject("host").addComponent<Host>();
            Log woke;
            for (int i = 0; i < startFrame; ++i) rig.engine.step();
            h.startTask(afterSeconds(&woke, &rig.engine, c.seconds));
            // The limit of 1000 frames makes a wait that never ends fail the test instead of
            // hanging it.
            while (woke.empty() && rig.engine.frameCount() < static_cast<std::uint64_t>(startFrame) + 1000)
                rig.engine.step();
            EXPECT_THAT(woke, ElementsAre("woke@" + std::to_string(startFrame + c.framesLater)))
                << c.seconds << " s at dt " << c.dt << " from frame " << startFrame;
        }
    }
}

// The inner task runs to its own wait inside startTask, before the outer one reaches its co_await.
// It is therefore first in line in the next frame.
Task spawnsThenWaits(Log* log, Engine* e, Host* host) {
    host->startTask(frameByFrame(log, e, "second", 1));
    co_await nextFrame();
    mark(log, e, "first");
}

TEST_F(Tasks, TasksResumeInTheOrderTheyBeganWaiting) {
    engine.step();
    host.startTask(spawnsThenWaits(&log, &engine, &host));
    engine.step();
    EXPECT_THAT(log, ElementsAre("second@1", "second done@2", "first@2"));
}

TEST_F(Tasks, ATaskThatWaitedLongerGoesBeforeOneThatResumedEveryFrame) {
    host.startTask(forever(&log, &engine, "ticker"));
    // This task has been waiting since frame 0, while the ticker begins a new wait every frame.
    // When 0.5 s is up at frame 30 both are due, and the older wait goes first.
    host.startTask(afterSeconds(&log, &engine, 0.5));
    frames(30);
    EXPECT_EQ(log[log.size() - 2], "woke@30");
    EXPECT_EQ(log.back(), "ticker@30");
}

TEST_F(Tasks, StopByHandleOrByNameEndsOnlyThatTask) {
    auto& other = engine.createObject("other").addComponent<Host>();
    const TaskHandle byHandle = host.startTask(forever(&log, &engine, "byHandle"), "pulse");
    host.startTask(forever(&log, &engine, "byName"), "blink");
    // Has the same name as a task of the first host. Names are looked up per host, so stopping
    // "blink" there leaves this one running.
    other.startTask(forever(&log, &engine, "othersBlink"), "blink");
    engine.step();
    log.clear();

    host.stopTask(byHandle);
    host.stopTask("blink");
    EXPECT_FALSE(engine.tasks().running(byHandle));
    frames(2);
    EXPECT_THAT(log, ElementsAre("othersBlink@2", "othersBlink@3"));
}

TEST(TaskOwnership, TasksEndWithTheirObject) {
    struct Case {
        const char* how;
        std::function<void(Engine&, GameObject& parent, GameObject& owner)> act;
        std::vector<std::string> steps;
    };
    // Deactivation and immediate destruction end the task before the next frame, so it logs once.
    // A destroy that waits for the end of the frame lets it run through that frame and log "t@2"
    // as well.
    const Case cases[] = {
        {"owner deactivated", [](Engine&, GameObject&, GameObject& o) { o.setActive(false); }, {"t@1"}},
        {"parent deactivated", [](Engine&, GameObject& p, GameObject&) { p.setActive(false); }, {"t@1"}},
        {"owner destroyed now", [](Engine& e, GameObject&, GameObject& o) { e.destroyImmediate(o); }, {"t@1"}},
        {"parent destroyed now", [](Engine& e, GameObject& p, GameObject&) { e.destroyImmediate(p); }, {"t@1"}},
        {"owner destroyed at the frame's end",
         [](Engine& e, GameObject&, GameObject& o) { e.destroy(o); },
         {"t@1", "t@2"}},
    };
    for (const auto& c : cases) {
        Log taskLog;
        Rig rig;
        GameObject& parent = rig.engine.createObject("parent");
        GameObject& owner = rig.engine.createObject("owner", &parent);
        owner.addComponent<Host>().startTask(forever(&taskLog, &rig.engine, "t"));
        const ObjectRef parentRef{parent.serial()};
        const ObjectRef ownerRef{owner.serial()};
        rig.engine.step();
        c.act(rig.engine, parent, owner);
        rig.engine.step();
        // Destroyed objects resolve to null and are passed over; those only deactivated are
        // switched on again, which must not revive the task.
        for (ObjectRef ref : {parentRef, ownerRef})
            if (GameObject* o = rig.engine.resolve(ref)) o->setActive(true);
        rig.engine.step();
        EXPECT_EQ(taskLog, c.steps) << c.how << ": reactivation does not bring a task back";
        EXPECT_EQ(rig.engine.tasks().count(), 0u) << c.how;
    }
}

Task stopsItself(Log* log, Engine* e, Host* host) {
    co_await nextFrame();
    mark(log, e, "stopping");
    // Stopping cannot cut off a coroutine that is running: it goes on to its next wait and is not
    // resumed from there, so "after stop" is never logged.
    host->stopTask("self");
    co_await nextFrame();
    mark(log, e, "after stop");
}

TEST_F(Tasks, ATaskCanStopItself) {
    host.startTask(stopsItself(&log, &engine, &host), "self");
    frames(3);
    EXPECT_THAT(log, ElementsAre("stopping@1"));
    EXPECT_EQ(engine.tasks().count(), 0u);
}

// With framesBefore 0 it throws before its first wait, inside the startTask call; with 1 it throws
// when the engine resumes it. Both ways must be caught.
Task failsAfter(Log* log, Engine* e, int framesBefore) {
    for (int i = 0; i < framesBefore; ++i) co_await nextFrame();
    mark(log, e, "throwing");
    throw std::runtime_error("request body was empty");
}

TEST_F(Tasks, AnExceptionEndsOnlyTheTaskItIsThrownIn) {
    record(object, "host");
    host.startTask(forever(&log, &engine, "neighbour"));
    LogCapture captured;
    host.startTask(failsAfter(&log, &engine, 0), "atStart");
    host.startTask(failsAfter(&log, &engine, 1), "later");
    frames(2);

    // The first failure comes before any frame and does not escape startTask. In frame 1 the
    // neighbour resumes first, as it began waiting earlier, and after the second failure the late
    // update and gui still run. Frame 2 shows the neighbour alone.
    EXPECT_THAT(log, ElementsAre("host.create", "host.enable", "throwing@0", "host.start", "host.update", "neighbour@1",
                                 "throwing@1", "host.lateUpdate", "host.gui", "host.update", "neighbour@2",
                                 "host.lateUpdate", "host.gui"));
    EXPECT_EQ(engine.tasks().count(), 1u);
    EXPECT_THAT(captured.text(), HasSubstr("atStart"));
    EXPECT_THAT(captured.text(), HasSubstr("later"));
    EXPECT_THAT(captured.text(), HasSubstr("request body was empty"));
}

Task untilReady(Log* log, Engine* e, const bool* ready) {
    co_await waitUntil([ready] { return *ready; });
    mark(log, e, "ready");
}

TEST_F(Tasks, WaitUntilResumesInTheTaskPhaseOfTheFrameTheConditionHolds) {
    bool ready = false;
    // Set in the update step, which comes before the task phase, so the task sees the change in
    // the same frame 4.
    record(object, "host").whenUpdated = [&](Recorder&) { ready = engine.frameCount() >= 4; };
    host.startTask(untilReady(&log, &engine, &ready));
    frames(4);
    // Each frame without the task logs three entries, so the last four are exactly frame 4 with
    // "ready" in its place.
    EXPECT_THAT(Log(log.end() - 4, log.end()), ElementsAre("host.update", "ready@4", "host.lateUpdate", "host.gui"));
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("ready"); }), 1);

    log.clear();
    host.startTask(untilReady(&log, &engine, &ready));
    EXPECT_THAT(log, IsEmpty()) << "a condition true at once still waits for the next frame";
    engine.step();
    EXPECT_THAT(log, ::testing::Contains("ready@5"));
}

Task failingWait(Log* log) {
    // The return type is spelled out because the body only throws, and the lambda would otherwise
    // be deduced to return void. The exception rises where the engine tests the condition, not
    // inside the coroutine.
    co_await waitUntil([]() -> bool { throw std::runtime_error("broken"); });
    log->push_back("resumed");
}

TEST_F(Tasks, AFailingWaitConditionEndsOnlyItsTask) {
    host.startTask(failingWait(&log));
    host.startTask(frameByFrame(&log, &engine, "t", 1));
    frames(2);
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("resumed")));
    EXPECT_THAT(log, ::testing::Contains(::testing::StartsWith("t done")));
    // The failed wait is removed and not tested again, and the other task has run to its end, so
    // none is left.
    EXPECT_EQ(engine.tasks().count(), 0u);
}

}  // namespace
}  // namespace vantoro::testing
