#!/usr/bin/env bash
# Headless frames per second of a running match (vantoro_bench) beside the SDL2 baseline's bare component
# loop (bare_loop), interleaved, medians of RUNS runs. Aim: at least 100000 frames/s.
#
#   bench/headless.sh
#   RUNS=5 PIN=0,1 bench/headless.sh
#
# RUNS          runs of each program (default 3)
# PIN           CPU list for taskset, e.g. 0,1 to act like a 2-core machine
# BASELINE_SRC  the SDL2 baseline folder (default ../shared/baselines/sdl2 beside the repo)
# BASELINE_DIR  where the baseline is built (default /tmp/sdl2-baseline)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/bench/lib.sh"

runs=${RUNS:-3}
aim_fps=100000

bench_prepare_baseline
cd "$repo"
cmake --preset dev --log-level=WARNING >/dev/null
cmake --build --preset dev --parallel "$(nproc)" --target vantoro_bench
bench=$repo/build/dev/bench/vantoro_bench

# frames_per_s of one benchmark case, from Google Benchmark's JSON.
case_fps() { # case_fps NAME-PREFIX < json
    awk -v want="\"$1" '
        /"name":/ { inside = index($2, want) == 1 }
        inside && /"frames_per_s":/ { gsub(/[",]/, "", $2); printf "%.0f\n", $2; exit }'
}

declare -A vals
"${PIN_PREFIX[@]}" "$BASELINE_DIR/bare_loop" 0.5 >/dev/null
for ((i = 0; i < runs; i++)); do
    json=$("${PIN_PREFIX[@]}" "$bench" --benchmark_filter=BM_MatchFrames --benchmark_format=json 2>/dev/null)
    bench_add vals one "$(case_fps 'BM_MatchFrames/players:1' <<<"$json")"
    bench_add vals two "$(case_fps 'BM_MatchFrames/players:2' <<<"$json")"
    line=$("${PIN_PREFIX[@]}" "$BASELINE_DIR/bare_loop" 2)
    bench_add vals bare "$(bench_kv fps "$line")"
    bench_add vals walk "$(bench_kv walk_only_fps "$line")"
done

one=$(bench_median "${vals[one]}")
two=$(bench_median "${vals[two]}")
bare=$(bench_median "${vals[bare]}")
echo "== headless frames/s, medians of $runs runs ($(nproc) cpus usable${PIN:+, pinned to $PIN})"
printf '%-52s %14s %14s %8s %s\n' metric ours bare ratio aim
printf '%-52s %14s %14s %8s %s\n' "frames/s, match against the device (players 1)" "$one" "$bare" \
    "$(bench_ratio "$one" "$bare")x" "$(bench_verdict_min "$one" "$aim_fps") >= $aim_fps"
printf '%-52s %14s %14s %8s %s\n' "frames/s, two-player match (players 2)" "$two" "$bare" \
    "$(bench_ratio "$two" "$bare")x" "$(bench_verdict_min "$two" "$aim_fps") >= $aim_fps"
printf '%-52s %14s %14s\n' "bare_loop frames/s, walk only (no clock read)" "-" "$(bench_median "${vals[walk]}")"
