// The one seeded generator of a run, so a seed replays a run exactly.
#pragma once

#include <cstdint>
#include <random>

namespace vantoro {

class Random {
public:
    explicit Random(std::uint64_t seed) : gen_(seed) {}
    void reseed(std::uint64_t seed) { gen_.seed(seed); }
    // An integer in [min, max); `min` when the range is empty.
    [[nodiscard]] int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    // A real in [0, 1).
    [[nodiscard]] double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace vantoro
