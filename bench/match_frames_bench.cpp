// Headless frames per second of a running match: the whole frame loop with the real "game" scene, to set
// beside the bare component loop of the SDL2 baseline.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "game/game_controller.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/settings/settings.h"
#include "scenes/scenes.h"
#include "shell/home.h"

namespace vantoro {
namespace {

constexpr int kColumns = 7;
// Presses while a piece falls or the winner check runs are ignored, so pressing often keeps the match moving.
constexpr std::uint64_t kFramesPerPress = 6;

InputEvent pointerEvent(InputEventType type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.position = at;
    return e;
}

// Plays the scene "game" by pressing over the board, and starts a fresh match when one ends.
class MatchDriver {
public:
    explicit MatchDriver(bool singlePlayer) : engine_(backend_, settings_, bench::headlessOptions(ads_)) {
        home::isSinglePlayer = singlePlayer;
        registerScenes(engine_);
        restart();
    }

    [[nodiscard]] bool ready() const { return engine_.sceneName() == "game" && engine_.mainCamera() != nullptr; }
    [[nodiscard]] bool pressDue() const { return frame_ % kFramesPerPress == 0; }
    [[nodiscard]] bool matchOver() const { return GameController::gameComplete; }
    [[nodiscard]] int matches() const { return matches_; }

    void restart() {
        engine_.loadScene("game");
        ++matches_;
    }

    // Press now, release next frame; the columns are spread so that a match lasts a while.
    void pressNextColumn() {
        const int column = (presses_ * 3) % kColumns;
        const Vec2 at = engine_.mainCamera()->worldToScreen({static_cast<float>(column), 0, 0});
        backend_.queue(pointerEvent(InputEventType::PointerMove, at));
        backend_.queue(pointerEvent(InputEventType::PointerDown, at));
        releaseAt_ = at;
        ++presses_;
    }

    void step() {
        if (frame_ % kFramesPerPress == 1) backend_.queue(pointerEvent(InputEventType::PointerUp, releaseAt_));
        engine_.step();
        ++frame_;
    }

private:
    HeadlessBackend backend_{{800, 480}, bench::kFrameTime};
    MemorySettings settings_;
    SandboxAdNetworks ads_;
    Engine engine_;
    std::uint64_t frame_ = 0;
    int presses_ = 0;
    int matches_ = 0;
    Vec2 releaseAt_;
};

void BM_MatchFrames(benchmark::State& state) {
    MatchDriver match(state.range(0) == 1);
    if (!match.ready()) {
        state.SkipWithError("the scene \"game\" did not load, or has no main camera");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        if (match.pressDue()) {
            if (match.matchOver()) {
                state.PauseTiming();
                match.restart();
                state.ResumeTiming();
            }
            match.pressNextColumn();
        }
        match.step();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["matches"] = match.matches();
}
BENCHMARK(BM_MatchFrames)->ArgName("players")->Arg(1)->Arg(2)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace vantoro
