#!/usr/bin/env bash
# Soak: long headless sessions of two-player matches with the sandbox ads on (an interstitial after each,
# a claim every tenth) under ASan and UBSan, with peak RSS and time per match at each checkpoint. Every
# checkpoint is a session of its own from the same script, quitting after that many matches, so a figure
# covers the whole session up to it. Any sanitizer report ends the soak with its log.
#
#   bench/soak.sh
#   CHECKPOINTS="10 100" bench/soak.sh
#
# CHECKPOINTS  matches at which to report (default "10 100 1000 10000"; the last is the session's length)
# BUILD_DIR    where the asan preset is built (default build/soak-asan)
# PIN          CPU list for taskset, e.g. 0,1
# BENCH_OUT    scripts, figures and log lines (default /tmp/vantoro-soak)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/bench/lib.sh"
source "$repo/bench/match_script.sh"

read -r -a checkpoints <<<"${CHECKPOINTS:-10 100 1000 10000}"
build=${BUILD_DIR:-$repo/build/soak-asan}
out=${BENCH_OUT:-/tmp/vantoro-soak}
mkdir -p "$out"

cd "$repo"
cmake --preset asan -B "$build" --log-level=WARNING >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vantoro
binary=$build/src/vantoro

# A small quarantine keeps freed memory from reading as growth; leaks are checked at each session's end.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=1:quarantine_size_mb=16}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$repo/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

last=${checkpoints[-1]}
bench_match_profile "$out/profile.json"
echo "== soak under ASan + UBSan: $last matches, checkpoints ${checkpoints[*]}"
printf '%10s %14s %12s %16s %20s\n' matches "peak RSS (KB)" "wall (s)" "ms/match (all)" "ms/match (since last)"
previous_n=0
previous_s=0
for n in "${checkpoints[@]}"; do
    bench_match_script "$last" "$n" "$out/soak.$n.txt"
    if ! bench_match_run "$out/soak.$n.figures" "$out/soak.$n.log" "$binary" "$out/soak.$n.txt" \
        "$out/profile.json" "${PIN_PREFIX[@]}"; then
        echo "soak: the session of $n matches failed; see $out/soak.$n.log" >&2
        tail -n 30 "$out/soak.$n.log" >&2
        exit 1
    fi
    rm -f "$out/soak.$n.txt"
    line=$(cat "$out/soak.$n.figures")
    rss=$(bench_kv rss_kb "$line")
    seconds=$(bench_kv seconds "$line")
    awk -v n="$n" -v rss="$rss" -v s="$seconds" -v pn="$previous_n" -v ps="$previous_s" 'BEGIN {
        printf "%10d %14d %12.2f %16.2f %20s\n", n, rss, s, 1000 * s / n,
               (n > pn && pn > 0) ? sprintf("%.2f", 1000 * (s - ps) / (n - pn)) : "-" }'
    previous_n=$n
    previous_s=$seconds
done
