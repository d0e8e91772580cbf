/*
 * Runs SdlBackend through creation, repainting, screenshots, input and the choice of renderer,
 * with no display needed. Frames built by board() go in through present() or saveScreenshot(), and
 * the outcome is read from the paint count, the saved picture or the polled events. SDL's event
 * queue and the environment belong to the whole process, so tests set the drivers before creating
 * a backend, and events they push reach it at the next pollEvents().
 */
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sdl/png_image.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/jobs/main_thread_jobs.h"
#include "sdl/sdl_canvas.h"

using namespace vantoro;
using namespace vantoro::testing;

namespace {

// SDL's dummy video driver gives a real window and renderer with no display, and the dummy audio driver a
// device that plays into nothing.
// The backends here play no sound; what they would make of it runs on these jobs, which outlive them.
MainThreadJobs jobs;

// The drivers are set first because SDL reads these variables when it starts its video and audio.
// A null result leaves the reason in error, which callers print.
std::unique_ptr<SdlBackend> dummyBackend(Size size, std::string& error) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SdlBackend::create({.size = size, .uncapped = true, .assetsDir = VANTORO_ASSETS}, jobs, error);
}

// The same colour gives the same commands each time, which the repaint test relies on; only the
// cell differs between colours. The cell (0 to 40) and the label (40 to 160) together fill a 160 x
// 40 window.
DrawList board(Color cell) {
    DrawList f;
    f.clear({20, 40, 120, 255});
    f.shape(Shape::BoardCell, {0, 0, 40, 40}, cell);
    f.text("Ann's turn", {40, 0, 120, 40}, 16, {255, 255, 255, 255});
    return f;
}

// The event is zeroed, so its window id stays 0 and it names no particular window. SDL copies it
// into the queue, so the local may go out of scope.
void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlBackend, WithoutADisplayCreateFailsWithOneLine) {
    struct Case {
        const char* what;
        const char* driver;  // null: let SDL choose
    };
    const Case cases[] = {{"an unknown video driver", "no-such-driver"}, {"no display at all", nullptr}};
    for (const auto& c : cases) {
        // Cleared so that the test fails to find a display even on a machine that has one. The
        // last case leaves the choice of driver to SDL, and would otherwise open a real window.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (c.driver)
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        std::string error;
        EXPECT_EQ(SdlBackend::create({}, jobs, error), nullptr) << c.what;
        EXPECT_NE(error.find("no display: set DISPLAY or run under xvfb-run"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(SdlBackend, AnUnchangedFrameIsNotPaintedAgainUntilTheWindowNeedsIt) {
    std::string error;
    auto backend = dummyBackend({160, 40}, error);
    ASSERT_TRUE(backend) << error;
    EXPECT_EQ(backend->screenSize(), (Size{160, 40}));
    std::vector<InputEvent> events;
    // Takes in the events from creating the window. An exposure still waiting there could cause a
    // repaint later and upset the counts.
    backend->pollEvents(events);

    backend->present(board({240, 200, 30, 255}));
    backend->present(board({240, 200, 30, 255}));
    EXPECT_EQ(backend->framesPainted(), 1u) << "an idle screen costs no painting";
    backend->present(board({230, 40, 40, 255}));
    EXPECT_EQ(backend->framesPainted(), 2u);

    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    backend->pollEvents(events);
    // This is the frame already shown, so only the exposure can account for the third painting.
    backend->present(board({230, 40, 40, 255}));
    EXPECT_EQ(backend->framesPainted(), 3u) << "an exposed window is repainted";
}

TEST(SdlBackend, ScreenshotIsWhatTheWindowShows) {
    std::string error;
    auto backend = dummyBackend({160, 40}, error);
    ASSERT_TRUE(backend) << error;
    ScratchDir dir;
    const DrawList frame = board({240, 200, 30, 255});
    // Nothing has been presented yet, so the picture has to come from the frame passed in.
    ASSERT_TRUE(backend->saveScreenshot(frame, dir.file("window.png")));
    const SurfacePtr png = loadPng(dir.file("window.png"));
    ASSERT_TRUE(png) << SDL_GetError();
    EXPECT_EQ(png->w, 160);
    EXPECT_EQ(png->h, 40);
    // The centre of the 40 x 40 cell, (20, 20), shows the cleared background through the hole,
    // while (1, 1) near its corner has the cell's own colour. A tolerance of 3 allows for small
    // rounding differences.
    EXPECT_PRED3(near, pixelAt(png.get(), 20, 20), (Color{20, 40, 120, 255}), 3) << "the hole";
    EXPECT_PRED3(near, pixelAt(png.get(), 1, 1), (Color{240, 200, 30, 255}), 3) << "the cell";
    EXPECT_GT(inkIn(png.get(), {40, 0, 120, 40}, {20, 40, 120, 255}), 20) << "the label";
    EXPECT_FALSE(backend->saveScreenshot(frame, dir.file("missing/dir/x.png")));
}

TEST(SdlBackend, ATinyWindowAndQuitAreHandled) {
    std::string error;
    auto backend = dummyBackend({1, 1}, error);
    ASSERT_TRUE(backend) << error;
    // The frame reaches to x = 160 in a window one pixel wide; getting through it is the whole
    // check.
    backend->present(board({240, 200, 30, 255}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    ASSERT_FALSE(events.empty());
    // Window events from creation may come first in the list, so the quit is looked for at the
    // end, where the queue's order puts it.
    EXPECT_EQ(events.back().type, InputEventType::Quit);
    EXPECT_TRUE(SDL_IsTextInputActive());
    const double t0 = backend->now();
    backend->waitForNextFrame({});
    // Equality is allowed because an uncapped backend may return without waiting; the clock just
    // must not run backwards.
    EXPECT_GE(backend->now(), t0);
}

// The dummy video driver has no OpenGL: an open choice says so (or, on a machine with no graphics device,
// never asks), and an asked OpenGL gives way to software.
TEST(SdlBackend, ARendererThatCannotBeMadeGivesWayToTheOther) {
    // The Auto row accepts two names, as the reason given depends on whether the machine has a
    // graphics device. The other two rows have one answer each, and the wording tells a fallback
    // from a renderer that was asked for.
    struct Case {
        RendererRequest asked;
        std::vector<std::string> renderers;  // any of these
    };
    for (const Case& c : {Case{RendererRequest::Auto, {"software (no OpenGL)", "software (no graphics device)"}},
                          Case{RendererRequest::Gl, {"software (gl could not be made)"}},
                          Case{RendererRequest::Software, {"software (asked)"}}}) {
        SCOPED_TRACE(c.renderers.front());
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto backend =
            SdlBackend::create({.size = {160, 40}, .assetsDir = VANTORO_ASSETS, .renderer = c.asked}, jobs, error);
        ASSERT_TRUE(backend) << error;
        EXPECT_NE(std::find(c.renderers.begin(), c.renderers.end(), backend->rendererName()), c.renderers.end())
            << backend->rendererName();
        backend->present(board({240, 200, 30, 255}));
        // A painted frame shows that the renderer it fell back to is in use, not merely named.
        EXPECT_EQ(backend->framesPainted(), 1u);
    }
}
