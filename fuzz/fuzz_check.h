// Invariant checks for the fuzz targets: a broken one aborts, so libFuzzer keeps the input and prints the stack.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace vantoro::fuzz {

// Unlike assert, stays on in the optimised builds that fuzzing uses.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace vantoro::fuzz
