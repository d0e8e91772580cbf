/*
 * Checks the order in which the engine hands out component steps, by reading the log that Recorder
 * components write as each step reaches them. Objects are built directly or in a scene builder,
 * the engine is stepped frame by frame, and the entries are compared per object or for the whole
 * frame. Clearing the log between phases keeps wake-up entries out of later checks.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns the order of two steps into a comparison of numbers. An entry that is not in the log gives
// -1.
std::ptrdiff_t indexOf(const Log& log, std::string_view entry) {
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : it - log.begin();
}

// Waits before it notes anything, so starting it adds no entry; the first one comes a frame later.
// It never ends by itself.
Task everyFrame(Recorder* r) {
    for (;;) {
        co_await nextFrame();
        r->note("task");
    }
}

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, SceneBuildCreatesAndEnablesEveryObjectBeforeAnyStart) {
    engine.registerScene("s", [&](Engine& e) {
        GameObject& a = e.createObject("a");
        record(a, "a");
        record(e.createObject("child", &a), "child");
        record(e.createObject("b"), "b");
    });
    engine.loadScene("s");
    // Three objects with one create and one enable each make 6 entries.
    EXPECT_EQ(log.size(), 6u) << "create and enable happen while the scene loads, before any frame";
    engine.step();

    // Both start at the far end of their range, so the first label replaces them. Afterwards they
    // hold the latest enable and the earliest start over all three objects, and one comparison
    // covers every pair.
    std::ptrdiff_t lastWake = -1;
    auto firstStart = static_cast<std::ptrdiff_t>(log.size());
    for (const char* label : {"a", "child", "b"}) {
        const std::string l = label;
        EXPECT_LT(indexOf(log, l + ".create"), indexOf(log, l + ".enable")) << l;
        EXPECT_LT(indexOf(log, l + ".start"), indexOf(log, l + ".update")) << l;
        lastWake = std::max(lastWake, indexOf(log, l + ".enable"));
        firstStart = std::min(firstStart, indexOf(log, l + ".start"));
    }
    EXPECT_LT(lastWake, firstStart);
}

TEST_F(Lifecycle, OneFrameRunsUpdatesThenTasksThenLateUpdatesThenGui) {
    for (const char* label : {"a", "b"}) {
        Recorder& r = record(engine.createObject(label), label);
        // Started from the start step of the first frame, the task first resumes in the second,
        // which is the frame checked below. By then create, enable and start are past and do not
        // appear.
        r.whenStarted = [](Recorder& self) { self.startTask(everyFrame(&self)); };
    }
    engine.step();
    EXPECT_THAT(frame(), ElementsAre("a.update", "b.update", "a.task", "b.task", "a.lateUpdate", "b.lateUpdate",
                                     "a.gui", "b.gui"));
}

TEST_F(Lifecycle, ObjectInstantiatedDuringAnUpdateStartsInTheNextFrame) {
    // The template is inactive and gets no steps of its own, so every "piece" entry in the log
    // comes from the copy.
    GameObject& pieceTemplate = engine.createObject("piece", nullptr, false);
    record(pieceTemplate, "piece");
    Recorder& spawner = record(engine.createObject("spawner"), "spawner");
    // Spawns once. Without the reset the second frame would make another copy and add its create
    // and enable to the entries expected there.
    spawner.whenUpdated = [&](Recorder& self) {
        self.engine().instantiate(pieceTemplate, {});
        self.whenUpdated = nullptr;
    };
    engine.step();
    EXPECT_THAT(stepsOf(log, "piece"), ElementsAre("create", "enable"))
        << "the copy wakes at once and gets no other step in the frame it was made in";
    // The recorder logs its update before it runs the hook, and create runs inside instantiate, so
    // the two entries are neighbours.
    EXPECT_EQ(indexOf(log, "piece.create"), indexOf(log, "spawner.update") + 1);

    log.clear();
    engine.step();
    EXPECT_THAT(stepsOf(log, "piece"), ElementsAre("start", "update", "lateUpdate", "gui"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenAndReactivationEnablesWithoutCreate) {
    GameObject& parent = engine.createObject("parent");
    record(parent, "parent");
    GameObject& child = engine.createObject("child", &parent);
    record(child, "child");
    GameObject& hiddenChild = engine.createObject("hidden", &parent, false);
    record(hiddenChild, "hidden");
    engine.step();
    log.clear();

    parent.setActive(false);
    EXPECT_THAT(stepsOf(log, "parent"), ElementsAre("disable"));
    EXPECT_THAT(stepsOf(log, "child"), ElementsAre("disable"));
    // The child's own flag is untouched by its parent; only the state that takes its ancestors
    // into account turns false.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_THAT(frame(), IsEmpty()) << "nothing under an inactive object runs";

    log.clear();
    parent.setActive(true);
    engine.step();
    // Neither create nor start comes back: a component gets each of them once, while enable and
    // disable repeat with every change.
    EXPECT_THAT(stepsOf(log, "parent"), ElementsAre("enable", "update", "lateUpdate", "gui"));
    EXPECT_THAT(stepsOf(log, "child"), ElementsAre("enable", "update", "lateUpdate", "gui"));
    EXPECT_THAT(stepsOf(log, "hidden"), IsEmpty()) << "a child inactive of its own stays asleep";
}

// The component's object and its own enabled flag decide which steps it gets in its first frame and when
// it is destroyed.
TEST_F(Lifecycle, CreateEnableAndDestroyFollowWhatWasWoken) {
    struct Case {
        const char* label;
        bool objectActive;
        bool componentEnabled;
        std::vector<std::string> firstFrame;
        std::vector<std::string> atDestroy;
    };
    // The end mirrors the beginning: disable needs an earlier enable, and destroy an earlier
    // create. A component switched off on an active object was created but not enabled, so it gets
    // destroy alone; one on an inactive object was never woken and leaves without any step.
    const std::vector<Case> cases = {
        {"live", true, true, {"create", "enable", "start", "update", "lateUpdate", "gui"}, {"disable", "destroy"}},
        {"switchedOff", true, false, {"create"}, {"destroy"}},
        {"template", false, true, {}, {}},
    };
    std::vector<GameObject*> objects;
    engine.registerScene("s", [&](Engine& e) {
        for (const auto& c : cases) {
            objects.push_back(&e.createObject(c.label, nullptr, c.objectActive));
            record(*objects.back(), c.label).setEnabled(c.componentEnabled);
        }
    });
    engine.loadScene("s");
    engine.step();
    for (const auto& c : cases) EXPECT_EQ(stepsOf(log, c.label), c.firstFrame) << c.label;

    log.clear();
    for (GameObject* o : objects) engine.destroyImmediate(*o);
    for (const auto& c : cases) EXPECT_EQ(stepsOf(log, c.label), c.atDestroy) << c.label;
}

TEST_F(Lifecycle, AComponentDisabledAtBuildGetsEnableAndStartOnceSwitchedOn) {
    Recorder* late = nullptr;
    engine.registerScene("s", [&](Engine& e) {
        late = &record(e.createObject("late"), "late");
        // Switched off while the scene is still being built, so the wake that follows finds it
        // disabled: create runs, but enable and start stay pending.
        late->setEnabled(false);
    });
    engine.loadScene("s");
    engine.step();
    EXPECT_THAT(stepsOf(log, "late"), ElementsAre("create"));

    late->setEnabled(true);
    engine.step();
    // Off and on between two frames is not merged into nothing: both steps are logged, and the
    // next frame goes straight to update because start has already run.
    late->setEnabled(false);
    late->setEnabled(true);
    engine.step();
    EXPECT_THAT(stepsOf(log, "late"), ElementsAre("create", "enable", "start", "update", "lateUpdate", "gui", "disable",
                                                  "enable", "update", "lateUpdate", "gui"));
}

TEST_F(Lifecycle, ActivationChangesWhileASceneIsBuiltWakeNothingUntilItIsComplete) {
    engine.registerScene("s", [&](Engine& e) {
        GameObject& panel = e.createObject("panel", nullptr, false);
        record(panel, "panel");
        panel.setActive(true);
        // Logged after setActive has returned, so finding it at the front of the log proves that
        // the activation woke nothing inside the builder.
        log.push_back("built panel");
        record(e.createObject("other"), "other");
    });
    engine.loadScene("s");
    EXPECT_EQ(log.front(), "built panel");
    EXPECT_THAT(stepsOf(log, "panel"), ElementsAre("create", "enable"));
}

}  // namespace
}  // namespace vantoro::testing
