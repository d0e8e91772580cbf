#!/usr/bin/env bash
# The exact solver beside a plain alpha-beta floor over the seeded position sets in bench/solver/positions/
# (bench/solver/make_positions.sh made them), then the perfect level's reply times over seeded games
# against random replies and the empty board's analysis with the opening book, in one run on one CPU.
# Aims: at least 100x fewer nodes than the floor on the middle set; a perfect reply within 50 ms at the
# median and 500 ms at worst; the empty board analysed within 1 s.
#
#   bench/solver/run.sh
#   BOOK=/path/to/opening.book GAMES=1000 PIN=3 bench/solver/run.sh
#
# BOOK        the opening book (default: assets/solver/opening.book of this tree)
# GAMES       games of the perfect level against random replies, half of them moving first (default 200)
# FLOOR_CAP   nodes a position after which the floor gives up (default 50000000)
# SOLVER_CAP  nodes a position after which the solver gives up, which only the opening set comes near
#             (default 50000000)
# SEED        the seed of the first game (default 1)
# PIN         the one CPU the program runs on (default: the last this shell may use); it is single-threaded
# BUILD_DIR   where the release preset is built with the benchmarks on (default build/release-bench)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# One CPU, so a reply's time is the solver's alone; the last one is the least likely to take interrupts.
PIN=${PIN:-$(awk '/^Cpus_allowed_list:/ { n = split($2, parts, /[-,]/); print parts[n] }' /proc/self/status)}
source "$repo/bench/lib.sh"

build=${BUILD_DIR:-$repo/build/release-bench}
jobs=$(nproc)

cd "$repo"
cmake --preset release -B "$build" -DVANTORO_BENCH=ON --log-level=WARNING >/dev/null
cmake --build "$build" --parallel "$jobs" --target vantoro_solver_bench

args=()
[[ -n ${BOOK:-} ]] && args+=(--book "$BOOK")
[[ -n ${GAMES:-} ]] && args+=(--games "$GAMES")
[[ -n ${FLOOR_CAP:-} ]] && args+=(--floor-cap "$FLOOR_CAP")
[[ -n ${SOLVER_CAP:-} ]] && args+=(--solver-cap "$SOLVER_CAP")
[[ -n ${SEED:-} ]] && args+=(--seed "$SEED")
echo "== release build, pinned to CPU $PIN"
exec "${PIN_PREFIX[@]}" "$build/bench/solver/vantoro_solver_bench" "${args[@]}"
