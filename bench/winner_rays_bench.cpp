// The ray queries of one winner check on a full 7 x 6 board with no line of four: the worst case, where
// every one of the mover's 21 pieces is tried in all four directions.
#include <cmath>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/settings/settings.h"

namespace vantoro {
namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kToWin = 4;
constexpr int kBlueLayer = 8;
constexpr int kRedLayer = 9;
constexpr std::uint32_t kBlueMask = 1u << kBlueLayer;

// Pairs of columns alternate with the rows, which leaves no four in a line in any direction.
bool isBlue(int column, int row) { return (column / 2 + row) % 2 == 0; }

void BM_WinnerRayScan(benchmark::State& state) {
    HeadlessBackend backend;
    MemorySettings settings;
    SandboxAdNetworks ads;
    Engine engine(backend, settings, bench::headlessOptions(ads));
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            GameObject& piece = engine.createObject(isBlue(c, r) ? "pieceBlue" : "pieceRed");
            piece.layer = isBlue(c, r) ? kBlueLayer : kRedLayer;
            piece.setPosition({static_cast<float>(c), static_cast<float>(-r), 0});
            piece.addComponent<Collider>(0.4f);
        }
    }
    const float straight = kToWin - 1;
    const float diagonal = straight * std::sqrt(2.f);
    const Physics& physics = engine.physics();

    for ([[maybe_unused]] auto _ : state) {
        int lines = 0;
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                if (!isBlue(c, r)) continue;
                const Vec3 origin{static_cast<float>(c), static_cast<float>(-r), 0};
                const auto full = [&](Vec3 dir, float length) {
                    return physics.raycastAll(origin, dir, length, kBlueMask).size() == kToWin - 1;
                };
                if (full({1, 0, 0}, straight) || full({0, 1, 0}, straight) || full({-1, 1, 0}, diagonal) ||
                    full({1, 1, 0}, diagonal))
                    ++lines;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["checks_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WinnerRayScan);

}  // namespace
}  // namespace vantoro
