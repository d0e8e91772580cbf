#!/usr/bin/env bash
# Peak RSS of a long headless session: after SHORT (default 1000) and after LONG (default 20000) two-player
# matches with the sandbox ads on (an interstitial after each, a claim every tenth), interleaved, medians
# of RUNS runs. Both play from the same LONG-match script and the short one quits early, so the two differ
# only in what they played. Aim: equal within 5 %.
#
#   bench/memory.sh
#   RUNS=1 SHORT=100 LONG=2000 bench/memory.sh
#
# RUNS       runs of each length (default 3)
# SHORT      matches of the short session (default 1000)
# LONG       matches of the long session (default 20000)
# BUILD_DIR  where the dev preset is built (default build/dev)
# PIN        CPU list for taskset, e.g. 0,1
# BENCH_OUT  scripts, figures and log lines (default /tmp/vantoro-memory)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/bench/lib.sh"
source "$repo/bench/match_script.sh"

runs=${RUNS:-3}
short=${SHORT:-1000}
long=${LONG:-20000}
aim_pct=5
build=${BUILD_DIR:-$repo/build/dev}
out=${BENCH_OUT:-/tmp/vantoro-memory}
mkdir -p "$out"

cd "$repo"
cmake --preset dev -B "$build" --log-level=WARNING >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vantoro
binary=$build/src/vantoro

bench_match_profile "$out/profile.json"
bench_match_script "$long" "$short" "$out/short.txt"
bench_match_script "$long" "$long" "$out/long.txt"

declare -A vals
for ((i = 0; i < runs; i++)); do
    for length in short long; do
        if ! bench_match_run "$out/$length.$i.figures" "$out/$length.$i.log" "$binary" "$out/$length.txt" \
            "$out/profile.json" "${PIN_PREFIX[@]}"; then
            echo "memory: the $length session failed; see $out/$length.$i.log" >&2
            tail -n 5 "$out/$length.$i.log" >&2
            exit 1
        fi
        line=$(cat "$out/$length.$i.figures")
        bench_add vals "$length.rss" "$(bench_kv rss_kb "$line")"
        bench_add vals "$length.s" "$(bench_kv seconds "$line")"
    done
done

rss_short=$(bench_median "${vals[short.rss]}")
rss_long=$(bench_median "${vals[long.rss]}")
ratio=$(bench_ratio "$rss_long" "$rss_short")
growth_kb=$((rss_long - rss_short))
per_match=$(awk -v g="$growth_kb" -v n="$((long - short))" 'BEGIN { printf "%.0f", g * 1024 / n }')
echo "== peak RSS of a headless session, medians of $runs runs (same $long-match script for both)"
printf '%-44s %14s %14s %8s %s\n' metric "$short matches" "$long matches" ratio aim
printf '%-44s %14s %14s %8s %s\n' "peak RSS (KB)" "$rss_short" "$rss_long" "${ratio}x" \
    "$(bench_verdict_max "$ratio" "$(awk -v p="$aim_pct" 'BEGIN { print 1 + p / 100 }')") <= +$aim_pct %"
printf '%-44s %14s %14s\n' "wall time (s)" "$(bench_median "${vals[short.s]}")" "$(bench_median "${vals[long.s]}")"
printf '%-44s %14s\n' "growth from $short to $long matches (KB)" "$growth_kb"
printf '%-44s %14s\n' "growth per match played (bytes)" "$per_match"
