// A script stepped one frame at a time, as a browser's animation frames drive it, ends as run() ends it: the
// same frames, scene, result and snapshot, with exactly one engine frame in each step that says it goes on.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/script.h"
#include "app/script_runner.h"
#include "app/scripted_backend.h"
#include "app/snapshot.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "scenes/scenes.h"

namespace vantoro::testing {
namespace {

// A fresh game at its start-up on a fixed clock, with a runner for `script`.
struct ScriptedGame {
    HeadlessBackend headless{{800, 480}, 1.0 / 60};
    // The engine is built on this wrapper, and the runner gets the same object, so the two must
    // share one ScriptedBackend. Members are built in the order declared, so the backends and
    // settings have to stand above the engine.
    ScriptedBackend backend{headless};
    MemorySettings settings;
    Engine engine{backend, settings, {.seed = 3, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS}};
    std::unique_ptr<ScriptRunner> runner;

    explicit ScriptedGame(const std::string& script) {
        registerScenes(engine);
        engine.loadScene("startup");
        const ScriptParse parsed = parseScript(script, "steps.txt");
        EXPECT_EQ(parsed.error, "");
        // The runner comes last because it needs an engine with its start scene requested and a
        // script already parsed.
        runner = std::make_unique<ScriptRunner>(engine, backend, "steps.txt", parsed.commands);
    }
};

TEST(ScriptSteps, SteppingFrameByFrameEndsAsRunDoes) {
    struct Case {
        const char* what;
        std::string script;
        int result;
        std::uint64_t frames;
    };
    // The frames can be added up by hand at 60 a second. In the third case `seconds 2` is 120 and
    // a tap is 2, so 120 + 2 + 2 + 120 + 2 + 2 = 248. Expectations cost no frame, and a failed one
    // gives result 3 and keeps the frames after it from running, hence 120 + 2 = 122. A tap that
    // finds no target spends no frame either.
    const Case cases[] = {
        {"frames and nothing after", "frames 3\n", 0, 3},
        {"seconds on the game clock", "frames 1\nseconds 1.5\nexpect-scene startup\nseconds 0\n", 0, 91},
        {"taps of a press and a release each",
         "seconds 2\nexpect-active privacy_policy_prompt\ntap accept_privacy\nframes 2\nexpect-scene home\n"
         "seconds 2\ntap play_btn\nexpect-active Panel_tutorial\ntap tut_nxt_btn\n",
         0, 248},
        {"pointer, tap-at, key and type a frame each", "frames 2\npointer 10 10\ntap-at 400 240\nkey back\ntype ab\n",
         0, 7},
        {"an expectation failing mid-way", "seconds 2\ntap accept_privacy\nexpect-scene game\nframes 30\n", 3, 122},
        {"a tap on nothing", "frames 2\ntap no_such_thing\nframes 30\n", 3, 2},
        {"a quit", "frames 2\nquit\nframes 30\n", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way of running gets its own game, built with the same seed and frame time, so a
        // difference at the end can come only from the stepping.
        ScriptedGame whole(c.script);
        const int result = whole.runner->run();
        EXPECT_EQ(result, c.result) << whole.runner->message();
        EXPECT_EQ(whole.runner->result(), result);
        EXPECT_EQ(whole.engine.frameCount(), c.frames);

        ScriptedGame stepped(c.script);
        std::uint64_t steps = 0;
        // `steps` grows only after a call that returned true, so the final call, which reports the
        // end, is not counted. `before` moves on in the body to check each step by itself.
        for (std::uint64_t before = stepped.engine.frameCount(); stepped.runner->stepFrame(); ++steps) {
            ASSERT_EQ(stepped.engine.frameCount(), before + 1) << "one frame in step " << steps;
            before = stepped.engine.frameCount();
        }
        const std::uint64_t ended = stepped.engine.frameCount();
        EXPECT_FALSE(stepped.runner->stepFrame()) << "an ended script stays ended";
        EXPECT_EQ(stepped.engine.frameCount(), ended);

        EXPECT_EQ(stepped.runner->result(), result);
        EXPECT_EQ(stepped.runner->message(), whole.runner->message());
        EXPECT_EQ(stepped.engine.frameCount(), whole.engine.frameCount());
        EXPECT_EQ(stepped.engine.frameCount(), steps) << "every frame came from a step that went on";
        EXPECT_EQ(stepped.engine.sceneName(), whole.engine.sceneName());
        // Comparing the dumped text makes a failure show where the two snapshots differ.
        EXPECT_EQ(snapshot(stepped.engine).dump(2), snapshot(whole.engine).dump(2));
    }
}

}  // namespace
}  // namespace vantoro::testing
