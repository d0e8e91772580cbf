#!/usr/bin/env bash
# The device's thinking beside the frames of a running match: one-player matches in a window (Xvfb, 60 FPS
# cap) at each level, the same scripted player every time, side by side in one run. Prints the longest
# frame, the mean frame and the peak RSS per level and the longest frame's ratio to the random device's
# (aim: no frame over 1.5x a frame without search), and the peak RSS of perfect beside random.
#
#   bench/level_frames.sh
#   RUNS=5 PIN=0 bench/level_frames.sh
#
# RUNS       counted runs of each level (default 3), interleaved, after one warm-up each
# PIN        CPU list for taskset (default: none)
# BENCH_OUT  where the raw lines of each run are kept (default /tmp/vantoro-bench)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/bench/lib.sh"

if [[ -z ${VANTORO_BENCH_IN_XVFB:-} ]]; then
    cd "$repo"
    cmake --preset release --log-level=WARNING >/dev/null
    cmake --build --preset release --parallel "$(nproc)" --target vantoro
    if [[ -z ${SDL_AUDIODRIVER:-} && ! -e /dev/snd ]]; then
        export SDL_AUDIODRIVER=dummy
    fi
    export VANTORO_BENCH_IN_XVFB=1
    exec xvfb-run -a -s '-screen 0 1280x720x24' "$repo/bench/level_frames.sh" "$@"
fi

# ------------------------------------------------------------------------------------------ inside Xvfb
runs=${RUNS:-3}
levels=(random easy hard perfect)
out=${BENCH_OUT:-/tmp/vantoro-bench}/$(date -u +%Y%m%dT%H%M%SZ)-levels
mkdir -p "$out"
raw=$out/raw.txt
: >"$raw"
game=$repo/build/release/src/vantoro

# Twelve drops spread over the board, each given time for the device's reply to think and fall; a match
# that ends early plays on to the end of the script behind its prompt, so every run has the same length.
script=$out/match.txt
{
    echo "frames 30"
    for c in 3 2 4 3 1 5 2 4 0 6 1 5; do printf 'drop %s\nseconds 1.2\n' "$c"; done
    echo "quit"
} >"$script"

declare -A vals
for ((run = 0; run <= runs; run++)); do
    for level in "${levels[@]}"; do
        data=$(mktemp -d "$out/data.XXXXXX")
        line=$("${PIN_PREFIX[@]}" "$game" --scene game --players 1 --level "$level" --seed 5 --data-dir "$data" \
            --report --script "$script" 2>>"$out/stderr.txt" | grep '^RESULT' | tail -n 1)
        rm -rf "$data"
        echo "$level run=$run $line" >>"$raw"
        ((run == 0)) && continue  # the warm-up
        for key in max_frame_us us_per_frame maxrss_kb; do
            bench_add vals "${key}_$level" "$(bench_kv "$key" "$line")"
        done
    done
done

printf '%-8s %14s %14s %12s %18s\n' level max_frame_us us_per_frame maxrss_kb "max frame / random"
base=$(bench_median "${vals[max_frame_us_random]}")
for level in "${levels[@]}"; do
    longest=$(bench_median "${vals[max_frame_us_$level]}")
    ratio=$(bench_ratio "$longest" "$base")
    printf '%-8s %14s %14s %12s %12s %-5s\n' "$level" "$longest" "$(bench_median "${vals[us_per_frame_$level]}")" \
        "$(bench_median "${vals[maxrss_kb_$level]}")" "$ratio" "$(bench_verdict_max "$ratio" 1.5)"
done
echo "peak RSS perfect / random: $(bench_ratio "$(bench_median "${vals[maxrss_kb_perfect]}")" \
    "$(bench_median "${vals[maxrss_kb_random]}")")"
echo "raw lines: $raw"
