// The painter alone on SDL's software renderer: a frame of the scene "game" at 800x480 as the desktop game
// paints it, repainted as it was, with a piece falling over the board, and changing from its first command on
// (the whole frame painted every time, as before anything was kept between frames).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sdl/painter.h"
#include "platform/backends/sdl/sdl_handles.h"
#include "platform/engine/engine.h"
#include "platform/settings/settings.h"
#include "scenes/scenes.h"
#include "shell/home.h"

namespace vantoro {
namespace {

constexpr Size kScreen{800, 480};

// The frame a two-player match shows at its start.
DrawList matchFrame() {
    HeadlessBackend backend{kScreen, bench::kFrameTime};
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine(backend, settings, bench::headlessOptions(ads));
    home::isSinglePlayer = false;
    registerScenes(engine);
    engine.loadScene("game");
    for (int i = 0; i < 30; ++i) engine.step();
    return engine.lastFrame();
}

void append(DrawList& frame, const DrawCommand& c) {
    switch (c.kind) {
        case DrawKind::Shape: frame.shape(c.shape, c.rect, c.color, c.param); break;
        case DrawKind::Text: frame.text(c.text, c.rect, c.param, c.color, c.hAlign, c.vAlign, c.fit); break;
        case DrawKind::Image: frame.image(c.text, c.rect, c.color, c.param); break;
    }
}

enum class Change { None, LastCommand, FirstCommand };

void BM_PaintMatch(benchmark::State& state) {
    const auto change = static_cast<Change>(state.range(0));
    DrawList frame = matchFrame();
    if (frame.commands().empty()) {
        state.SkipWithError("the scene \"game\" drew nothing");
        return;
    }
    const SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, kScreen.w, kScreen.h, 32, SDL_PIXELFORMAT_RGB888));
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(screen.get()));
    const TtfSession ttf;
    Painter painter(renderer.get(), VANTORO_ASSETS);
    // What changes is rebuilt in place, as the engine rebuilds its frame.
    const DrawList still = frame;
    std::uint64_t n = 0;
    for ([[maybe_unused]] auto _ : state) {
        ++n;
        if (change == Change::LastCommand) {
            frame = still;
            frame.shape(Shape::Piece, {400, static_cast<float>(n % 300), 52, 52}, {224, 50, 60, 255});
        } else if (change == Change::FirstCommand) {
            frame.clear(still.background());
            frame.shape(Shape::Rect, {0, 0, 1, 1}, {static_cast<std::uint8_t>(n), 0, 0, 255});
            for (const auto& c : still.commands()) append(frame, c);
        }
        painter.paint(frame);
        SDL_RenderFlush(renderer.get());
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["atlas_side"] = painter.sprites().side();
    state.counters["steady_commands"] = static_cast<double>(painter.steadyLayer().usedLastFrame());
    state.counters["commands"] = static_cast<double>(frame.commands().size());
}
BENCHMARK(BM_PaintMatch)
    ->ArgName("change")
    ->Arg(static_cast<int>(Change::None))
    ->Arg(static_cast<int>(Change::LastCommand))
    ->Arg(static_cast<int>(Change::FirstCommand))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace vantoro
