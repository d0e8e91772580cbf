// The one seeded generator of a run, so a seed replays a run exactly, on every platform: the engine's raw
// output is fixed by the C++ standard, and the mapping onto ranges is ours, since the library's
// distributions are free to differ between standard libraries.
#pragma once

#include <cstdint>
#include <random>

namespace vantoro {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    void reseed(std::uint64_t seed) { gen_.seed(seed); }

    // An integer in [min, max); `min` when the range is empty. Lemire's multiply-shift on the draw's top 32
    // bits, with rejection of the few low products that would favour some values, so every value is
    // equally likely; any int range fits in 32 bits.
    [[nodiscard]] int range(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        std::uint64_t product = std::uint64_t{draw32()} * span;
        if (static_cast<std::uint32_t>(product) < span) {
            // 2^32 mod span: the low products below it are the surplus.
            const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
            while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{draw32()} * span;
        }
        return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
    }

    // A real in [0, 1): the draw's top 53 bits, as many as a double holds exactly.
    [[nodiscard]] double unit() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

private:
    std::uint32_t draw32() { return static_cast<std::uint32_t>(gen_() >> 32); }

    std::mt19937_64 gen_;
};

}  // namespace vantoro
