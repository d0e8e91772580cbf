// The desktop loop's wait between frames: at the display's pace while frames are needed, on SDL's queue
// until input or the engine's time when none is, on the HTTP client's sockets while a request is in
// flight, and ended at once by SIGTERM. The waits here end on something already queued or answered; the
// long limits only bound a failure.
#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/forwarding_backend.h"
#include "platform/backends/sdl/frame_wait.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/task.h"
#include "platform/http/http_client.h"
#include "platform/jobs/main_thread_jobs.h"
#include "platform/settings/settings.h"

using namespace vantoro;

namespace {

constexpr double kPace = 1.0 / 60;
// Far beyond any of the waits below; reaching it means the wait missed what should have ended it.
constexpr double kGuardSeconds = 60;
constexpr double kPromptSeconds = 10;

// The backends here play no sound; what they would make of it runs on these jobs, which outlive them.
MainThreadJobs jobs;

std::unique_ptr<SdlBackend> idleBackend(std::string& error) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SdlBackend::create({.size = {160, 40}, .idleWait = true, .assetsDir = VANTORO_ASSETS}, jobs, error);
}

// Replies as the test says, at once: a transport that already holds the answer, or none at all.
class AnsweringHttpClient final : public HttpClient {
public:
    bool replyArrives = true;
    std::vector<double> waits;

    [[nodiscard]] std::shared_ptr<HttpCall> send(HttpRequest request) override {
        return std::make_shared<HttpCall>(std::move(request));
    }
    void poll() override {}
    [[nodiscard]] bool busy() const override { return true; }
    bool waitForReply(double seconds) override {
        waits.push_back(seconds);
        return replyArrives;
    }
};

// Pushes a quit onto SDL's queue as the loop begins to wait for input alone, as a player's click would
// come during that wait.
class InputOnIdle final : public ForwardingBackend {
public:
    using ForwardingBackend::ForwardingBackend;
    int idleWaits = 0;
    void waitForNextFrame(const NextFrame& next) override {
        if (next.at == NextFrame::kOnInput && ++idleWaits == 1) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        ForwardingBackend::waitForNextFrame(next);
    }
};

bool holdsEvent(const std::vector<InputEvent>& events, InputEventType type) {
    for (const auto& e : events)
        if (e.type == type) return true;
    return false;
}

TEST(FrameWait, PacesWhileFramesAreNeededAndWaitsForInputOrTheTimeAskedForOtherwise) {
    struct Case {
        const char* what;
        NextFrame next;
        bool idleAllowed;
        FrameWait::Kind kind;
        double until;
    };
    const double paced = 10.0;
    AnsweringHttpClient http;
    const Case cases[] = {
        {"a frame at once", {.at = 0}, true, FrameWait::Kind::Pace, paced},
        {"a frame due before the paced one", {.at = paced - 0.001}, true, FrameWait::Kind::Pace, paced},
        {"a frame due at the paced one", {.at = paced}, true, FrameWait::Kind::Pace, paced},
        {"a timer after the paced frame", {.at = paced + 2}, true, FrameWait::Kind::Idle, paced + 2},
        {"input only", {.at = NextFrame::kOnInput}, true, FrameWait::Kind::Idle, NextFrame::kOnInput},
        {"a request in flight", {.at = paced + 2, .http = &http}, true, FrameWait::Kind::Pace, paced},
        {"a frame count or a script drives the loop", {.at = NextFrame::kOnInput}, false, FrameWait::Kind::Pace, paced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameWait wait = chooseFrameWait(c.next, paced, c.idleAllowed);
        EXPECT_EQ(wait.kind, c.kind);
        EXPECT_EQ(wait.until, c.until);
    }
}

TEST(IdleWait, InputEndsTheWait) {
    std::string error;
    auto backend = idleBackend(error);
    ASSERT_TRUE(backend) << error;
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    events.clear();

    const double t0 = backend->now();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    backend->waitForNextFrame({.at = t0 + kGuardSeconds});
    EXPECT_LT(backend->now() - t0, kPromptSeconds);
    backend->pollEvents(events);
    EXPECT_TRUE(holdsEvent(events, InputEventType::Back));
}

TEST(IdleWait, WhileARequestIsInFlightThePauseIsSpentOnTheClientsSockets) {
    std::string error;
    auto backend = idleBackend(error);
    ASSERT_TRUE(backend) << error;
    AnsweringHttpClient http;
    // The engine asks for frames at the pace while a request is in flight; a reply ends the pause, and
    // the frame that applies it runs at once.
    const double t0 = backend->now();
    backend->waitForNextFrame({.at = 0, .http = &http});
    EXPECT_LT(backend->now() - t0, kPromptSeconds);
    ASSERT_EQ(http.waits.size(), 1u);
    EXPECT_LE(http.waits[0], kPace + 1e-3) << "no longer than the pause before the next paced frame";
}

TEST(IdleWait, SigtermEndsTheWaitAsAQuitAndTheOldHandlerComesBackAfterwards) {
    static volatile std::sig_atomic_t before = 0;
    struct sigaction previous {};
    struct sigaction counting {};
    counting.sa_handler = [](int) { before = before + 1; };
    sigemptyset(&counting.sa_mask);
    ASSERT_EQ(sigaction(SIGTERM, &counting, &previous), 0);
    {
        std::string error;
        auto backend = idleBackend(error);
        ASSERT_TRUE(backend) << error;
        std::vector<InputEvent> events;
        backend->pollEvents(events);
        events.clear();

        const double t0 = backend->now();
        ASSERT_EQ(std::raise(SIGTERM), 0);
        backend->waitForNextFrame({.at = t0 + kGuardSeconds});
        EXPECT_LT(backend->now() - t0, kPromptSeconds);
        backend->pollEvents(events);
        EXPECT_TRUE(holdsEvent(events, InputEventType::Quit));
        EXPECT_EQ(before, 0) << "the game's handler took the signal";
    }
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(before, 1);
    sigaction(SIGTERM, &previous, nullptr);
}

// The desktop's loop over the real backend: once the picture is still it waits on SDL's queue, so the
// frames that run are the few that settle the screen and the one that input woke (a timer waking it is the frame wait's
// table above: a real one would wait on the clock).
TEST(IdleWait, ThePacedLoopSleepsOnTheQueueUntilInput) {
    std::string error;
    auto backend = idleBackend(error);
    ASSERT_TRUE(backend) << error;
    MemorySettings settings;
    {
        Engine engine(*backend, settings, {.seed = 1, .assetsDir = VANTORO_ASSETS});
        InputOnIdle waiting(*backend);
        const double t0 = backend->now();
        EXPECT_EQ(PacedFrameDriver(engine, waiting).run(), 0);
        EXPECT_EQ(waiting.idleWaits, 1) << "the frame that read the quit ends the loop";
        EXPECT_TRUE(engine.quitRequested());
        EXPECT_LE(engine.frameCount(), 6u) << "a few frames settle the screen, then one reads the input";
        EXPECT_LT(backend->now() - t0, kPromptSeconds);
    }
}

}  // namespace
