#!/usr/bin/env bash
# Remakes the position sets of bench/solver/positions/ with the solver tool's seeded generator: end game
# (30 to 38 stones), middle game (15 to 29) and opening (0 to 14, where the book counts). The files were made
# by these commands on a g++ build; the generator draws through the standard library's distributions, so
# another standard library may give other sets from the same seeds.
#
#   bench/solver/make_positions.sh
#
# BUILD_DIR   where the release preset is built (default build/release-bench)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build/release-bench}
jobs=$(nproc)
((jobs > 6)) && jobs=6

cd "$repo"
cmake --preset release -B "$build" -DVANTORO_BENCH=ON --log-level=WARNING >/dev/null
cmake --build "$build" --parallel "$jobs" --target vantoro-solver
solver=$build/tools/solver/vantoro-solver
out=$repo/bench/solver/positions
"$solver" --make-positions 50 30 38 1 >"$out/end.txt"
"$solver" --make-positions 50 15 29 2 >"$out/middle.txt"
"$solver" --make-positions 20 0 14 3 >"$out/opening.txt"
