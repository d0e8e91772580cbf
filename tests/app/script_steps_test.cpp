// A script played one frame at a time, as a browser's frames play it, does what the same script does in
// the runner's own loop: the same frames, the same input in each, the same end.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script.h"
#include "app/script_runner.h"
#include "app/scripted_backend.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

// Writes down each frame's input, frame by frame.
class InputLog : public ComponentBase<InputLog> {
public:
    std::vector<std::string>* frames = nullptr;

protected:
    void onUpdate() override {
        const Input& in = engine().input();
        std::string seen;
        if (in.pressedRaw()) seen += "down ";
        if (in.released()) seen += "up ";
        if (in.backPressed()) seen += "back ";
        seen += in.typedText();
        frames->push_back(seen);
    }
};

struct Played {
    int code = 0;
    std::string message;
    std::uint64_t frames = 0;
    std::uint64_t steps = 0;  // stepFrame calls that answered true
    std::vector<std::string> input;
};

// The engine hears the script's input through the scripted backend, as the app's does.
struct ScriptRig {
    HeadlessBackend headless{Size{800, 480}};
    ScriptedBackend backend{headless};
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine{
        backend, settings,
        test_support::withSandboxAds(ads, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .assetsDir = VANTORO_ASSETS})};
};

Played play(const std::string& text, bool stepwise) {
    ScriptRig rig;
    ScriptedBackend& backend = rig.backend;
    Played out;
    rig.engine.createObject("log").addComponent<InputLog>().frames = &out.input;
    ScriptParse script = parseScript(text, "steps");
    EXPECT_TRUE(script.error.empty()) << script.error;
    ScriptRunner runner(rig.engine, backend, "steps", std::move(script.commands));
    if (stepwise) {
        while (runner.stepFrame()) ++out.steps;
        EXPECT_FALSE(runner.stepFrame()) << "an ended script stays ended";
        out.code = runner.result();
    } else {
        out.code = runner.run();
    }
    out.message = runner.message();
    out.frames = rig.engine.frameCount();
    return out;
}

TEST(ScriptSteps, OneFrameAtATimePlaysAsTheRunnersOwnLoop) {
    struct Case {
        const char* what;
        const char* script;
        int code;
        std::uint64_t frames;
    };
    const Case cases[] = {
        {"frames and seconds", "frames 3\nseconds 0.1\nframes 0\n", 0, 9},
        {"a press takes two frames", "tap-at 10 10\npointer 5 5\nkey back\ntype x\n", 0, 5},
        {"a failed expectation ends it there", "frames 2\nexpect-active nothing_here\nframes 5\n", 3, 2},
        {"quit ends it", "frames 1\nquit\nframes 5\n", 0, 1},
        {"nothing to run", "# only a comment\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played loop = play(c.script, false);
        const Played steps = play(c.script, true);
        EXPECT_EQ(loop.code, c.code);
        EXPECT_EQ(loop.frames, c.frames);
        EXPECT_EQ(steps.code, loop.code);
        EXPECT_EQ(steps.message, loop.message);
        EXPECT_EQ(steps.frames, loop.frames);
        EXPECT_EQ(steps.steps, steps.frames) << "each step runs exactly one frame";
        EXPECT_EQ(steps.input, loop.input);
    }
    const Played failed = play("frames 2\nexpect-active nothing_here\n", true);
    EXPECT_EQ(failed.message, "steps:2: expect-active nothing_here: not shown");
    const Played press = play("tap-at 10 10\n", true);
    EXPECT_EQ(press.input, (std::vector<std::string>{"down ", "up "})) << "the release comes a frame after the press";
    const Played keys = play("key back\ntype é\n", true);
    EXPECT_EQ(keys.input, (std::vector<std::string>{"back ", "é"}));
}

}  // namespace
}  // namespace vantoro::testing
