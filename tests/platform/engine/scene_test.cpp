/*
 * Checks when a scene load takes effect and what it leaves behind. The fixture registers two
 * scenes, the first of which asks for the second in its first update, and logs a "loaded" entry
 * through the engine's callback, so the order of teardown, build and notice can be read from one
 * log. A load requested between frames happens at once; one requested during a frame or during
 * another load is put off to the end of a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

Task everyFrame(Recorder* r) {
    for (;;) {
        co_await nextFrame();
        r->note("task");
    }
}

class Scenes : public EngineTest {
protected:
    Scenes() {
        engine.registerScene("one", [this](Engine& e) {
            // The hook clears itself after the request, so one loader asks for one load.
            record(e.createObject("loader"), "loader").whenUpdated = [](Recorder& self) {
                self.engine().loadScene("two");
                self.whenUpdated = nullptr;
            };
            record(e.createObject("bystander"), "bystander");
        });
        engine.registerScene("two", [this](Engine& e) { record(e.createObject("newcomer"), "newcomer"); });
        engine.onSceneLoaded([this](const std::string& name) { log.push_back("loaded " + name); });
    }
};

TEST_F(Scenes, ALoadRequestedInAFrameTakesEffectAtItsEnd) {
    engine.loadScene("one");
    engine.step();
    // The request is made in loader.update, yet both objects still finish the frame. Then the old
    // scene is disabled and destroyed object by object, the new one is built and woken, and the
    // callback comes last. The newcomer has no start yet, as that needs a frame.
    EXPECT_THAT(
        log, ElementsAre("loader.create", "loader.enable", "bystander.create", "bystander.enable", "loaded one",
                         "loader.start", "bystander.start", "loader.update", "bystander.update", "loader.lateUpdate",
                         "bystander.lateUpdate", "loader.gui", "bystander.gui", "loader.disable", "loader.destroy",
                         "bystander.disable", "bystander.destroy", "newcomer.create", "newcomer.enable", "loaded two"));
    EXPECT_EQ(engine.sceneName(), "two");
    EXPECT_EQ(engine.find("loader"), nullptr);
    EXPECT_NE(engine.find("newcomer"), nullptr);
}

TEST_F(Scenes, KeptObjectsSurviveWithComponentsAndTasksOthersGoWithTheirTasks) {
    engine.loadScene("one");
    GameObject& kept = engine.createObject("kept");
    engine.createObject("keptChild", &kept);
    Recorder& keeper = record(kept, "kept");
    // Given for the parent only; the child is kept along with it.
    engine.keepAcrossLoads(kept);
    auto& bystander = *engine.find("bystander")->getComponent<Recorder>();
    keeper.startTask(everyFrame(&keeper));
    bystander.startTask(everyFrame(&bystander));
    // The load destroys the bystander, so its reference is unusable afterwards; the serial still
    // lets resolve confirm that it is gone.
    const ObjectRef gone{engine.find("bystander")->serial()};

    // This frame ends with the load of "two". The next one is the first full frame of the kept
    // object in the new scene, and the only one in the log.
    engine.step();
    log.clear();
    engine.step();

    EXPECT_EQ(engine.find("kept"), &kept);
    EXPECT_NE(kept.findChild("keptChild"), nullptr);
    EXPECT_EQ(kept.getComponent<Recorder>(), &keeper);
    EXPECT_EQ(engine.resolve(gone), nullptr);
    // Two tasks were started; the bystander's ended with its object.
    EXPECT_EQ(engine.tasks().count(), 1u);
    EXPECT_THAT(stepsOf(log, "kept"), ElementsAre("update", "task", "lateUpdate", "gui"))
        << "a kept component is neither created nor started again";
    EXPECT_THAT(stepsOf(log, "bystander"), IsEmpty());
}

TEST_F(Scenes, AnUnknownSceneIsLoggedAndTheCurrentSceneStays) {
    engine.loadScene("one");
    // Replaces the hook that would ask for "two", so the unknown scene is the only request of the
    // frame.
    engine.find("loader")->getComponent<Recorder>()->whenUpdated = [](Recorder& self) {
        self.engine().loadScene("nowhere");
    };
    log.clear();
    LogCapture captured;
    engine.step();

    EXPECT_EQ(engine.sceneName(), "one");
    EXPECT_NE(engine.find("loader"), nullptr);
    EXPECT_THAT(stepsOf(log, "loader"), ElementsAre("start", "update", "lateUpdate", "gui"));
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_THAT(captured.text(), HasSubstr("nowhere"));
}

// The start-up scene may decide at once where to go next; its own load must finish first.
TEST_F(Scenes, ALoadRequestedWhileASceneWakesWaitsForTheEndOfTheFirstFrame) {
    engine.registerScene("boot", [this](Engine& e) {
        record(e.createObject("starter"), "starter");
        // The hook runs while "boot" is still waking. The request must not cut that short:
        // router.enable and the "loaded boot" notice still follow it.
        record(e.createObject("router"), "router").whenCreated = [](Recorder& self) { self.engine().loadScene("two"); };
    });
    engine.loadScene("boot");
    EXPECT_EQ(engine.sceneName(), "boot");
    EXPECT_THAT(log, ElementsAre("starter.create", "starter.enable", "router.create", "router.enable", "loaded boot"));

    log.clear();
    engine.step();
    EXPECT_EQ(engine.sceneName(), "two");
    EXPECT_THAT(stepsOf(log, "router"), ElementsAre("start", "update", "lateUpdate", "gui", "disable", "destroy"));
    EXPECT_EQ(log.back(), "loaded two");
}

TEST_F(Scenes, TimeSinceSceneLoadRestartsWithEachLoad) {
    engine.loadScene("one");
    frames(1);
    EXPECT_FLOAT_EQ(engine.timeSinceSceneLoad(), 0.f) << "the load at the end of frame 1 restarts the count";
    // 30 frames at 60 a second make 0.5 s, counted from the load and not from the start of the
    // engine.
    frames(30);
    EXPECT_NEAR(engine.timeSinceSceneLoad(), 0.5f, 1e-5f);

    // No frame is running, so the load is done when the call returns and the count is already back
    // at zero.
    engine.loadScene("two");
    EXPECT_FLOAT_EQ(engine.timeSinceSceneLoad(), 0.f);
    frames(1);
    EXPECT_NEAR(engine.timeSinceSceneLoad(), kDt, 1e-6);
    // 1 + 30 + 1 frames have run in all, across both loads.
    EXPECT_NEAR(engine.time(), 32 * kDt, 1e-6) << "the engine's own clock does not restart";
}

}  // namespace
}  // namespace vantoro::testing
