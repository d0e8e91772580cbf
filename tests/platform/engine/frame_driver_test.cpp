// The loops that drive the engine's frames: the fixed clock runs its frames back to back, the paced
// loop hands each frame's answer to the backend's wait, and a quit ends either loop in the frame that
// took it. Stopping the engine ends its objects and tasks as its destruction would.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/forwarding_backend.h"
#include "platform/backends/headless/fixed_clock_driver.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/task.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

// Keeps each wait the loop asks of the backend beneath.
class WaitRecorder final : public ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;
    std::vector<NextFrame> waits;
    void waitForNextFrame(const NextFrame& next) override {
        waits.push_back(next);
        ForwardingBackend::waitForNextFrame(next);
    }
};

// Asks to quit in its update of frame `quitAt`; 0: never.
class Quitter : public ComponentBase<Quitter> {
public:
    std::uint64_t quitAt = 0;

protected:
    void onUpdate() override {
        if (engine().frameCount() == quitAt) engine().requestQuit();
    }
};

Task forever(bool& ended) {
    struct Flag {
        bool& ended;
        ~Flag() { ended = true; }
    } flag{ended};
    for (;;) co_await nextFrame();
}

TEST(FrameDriver, EachLoopRunsItsFramesUntilItsLimitOrTheFrameThatQuits) {
    struct Case {
        const char* what;
        bool paced;
        std::uint64_t limit;
        std::uint64_t quitAt;
        std::uint64_t frames;
        std::size_t waits;  // paced only: a frame that quits is not waited out
    };
    const Case cases[] = {
        {"fixed clock, to its limit", false, 5, 0, 5, 0},
        {"fixed clock, a quit in frame 3", false, 10, 3, 3, 0},
        {"paced, to its limit", true, 4, 0, 4, 4},
        {"paced, a quit in frame 2", true, 10, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        WaitRecorder backend(rig.backend);
        rig.engine.createObject("quitter").addComponent<Quitter>().quitAt = c.quitAt;
        const int code = c.paced ? PacedFrameDriver(rig.engine, backend, c.limit).run()
                                 : FixedClockDriver(rig.engine, c.limit).run();
        EXPECT_EQ(code, 0);
        EXPECT_EQ(rig.engine.frameCount(), c.frames);
        EXPECT_EQ(rig.backend.framesPresented(), c.frames);
        EXPECT_NEAR(rig.engine.time(), static_cast<double>(c.frames) / 60, 1e-9) << "one fixed step a frame";
        EXPECT_EQ(backend.waits.size(), c.waits);
        for (const NextFrame& next : backend.waits) EXPECT_EQ(next.at, 0) << "a fixed clock runs at the usual pace";
        EXPECT_EQ(rig.engine.quitRequested(), c.quitAt != 0);
    }
}

TEST(FrameDriver, ARunLeavesTheEngineAsItsLastFrameDidAndStopEndsItsObjectsAndTasks) {
    Rig rig;
    Log log;
    GameObject& object = rig.engine.createObject("a");
    object.addComponent<Recorder>(&log, "a");
    bool taskEnded = false;
    object.addComponent<Host>().startTask(forever(taskEnded));
    ASSERT_EQ(FixedClockDriver(rig.engine, 3).run(), 0);
    EXPECT_EQ(rig.engine.find("a"), &object) << "the owner, not the loop, ends the run";
    EXPECT_FALSE(taskEnded);
    rig.engine.stop();
    EXPECT_TRUE(taskEnded);
    EXPECT_EQ(rig.engine.find("a"), nullptr);
    EXPECT_TRUE(rig.engine.liveObjects().empty());
    EXPECT_EQ(stepsOf(log, "a").back(), "destroy");
}

}  // namespace
}  // namespace vantoro::testing
