#!/usr/bin/env bash
# Whole-process figures of the desktop game beside the bare SDL2 program (bare_window), in one Xvfb,
# interleaved run by run; prints medians, their ratio and the aims.
#
# The game skips painting a frame equal to the one on screen; bare_window paints every frame. So the
# loop figures are taken twice, as the game runs and with --repaint, and only the painted ones are set
# against bare_window; the skipped-frame rows stand on their own, beside the game's painted row.
#
#   bench/desktop.sh
#   RUNS=9 FPS_SECS=10 SW=1 PIN=0,1 bench/desktop.sh
#
# RUNS          counted runs of each measurement and program (default 5), after one warm-up each
# FRAMES        frames of the uncapped runs (default 2000)
# FPS_SECS      seconds of the 60 FPS runs (default 5)
# SW=1          SDL's software renderer with no OpenGL at all, for both programs
# PIN           CPU list for taskset, e.g. 0,1 to act like a 2-core machine
# BASELINE_SRC  the SDL2 baseline folder (default ../shared/baselines/sdl2 beside the repo)
# BASELINE_DIR  where the baseline is built (default /tmp/sdl2-baseline)
# BENCH_OUT     where the raw lines of each run are kept (default /tmp/vantoro-bench)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/bench/lib.sh"

if [[ -z ${VANTORO_BENCH_IN_XVFB:-} ]]; then
    bench_prepare_baseline
    cd "$repo"
    cmake --preset release --log-level=WARNING >/dev/null
    # At most six jobs: the machine is shared.
    cmake --build --preset release --parallel "$(($(nproc) < 6 ? $(nproc) : 6))"
    if [[ -z ${SDL_AUDIODRIVER:-} && ! -e /dev/snd ]]; then
        export SDL_AUDIODRIVER=dummy
    fi
    if [[ ${SW:-0} == 1 ]]; then
        export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
    fi
    # Xvfb starts once, outside every figure.
    export VANTORO_BENCH_IN_XVFB=1
    exec xvfb-run -a -s '-screen 0 1280x720x24' "$repo/bench/desktop.sh" "$@"
fi

# ------------------------------------------------------------------------------------------ inside Xvfb
runs=${RUNS:-5}
frames=${FRAMES:-2000}
fps_secs=${FPS_SECS:-5}
tag=desktop
[[ ${SW:-0} == 1 ]] && tag+=-sw
[[ -n $PIN ]] && tag+=-pin${PIN//,/_}
out=${BENCH_OUT:-/tmp/vantoro-bench}/$(date -u +%Y%m%dT%H%M%SZ)-$tag
mkdir -p "$out/data"
raw=$out/raw.txt
errs=$out/stderr.txt
: >"$raw"

game=$repo/build/release/src/vantoro
bare=$BASELINE_DIR/bare_window
# One data folder for every run, so only the warm-up pays for creating the player's settings.
game_args=(--assets "$repo/assets" --data-dir "$out/data" --scene game --players 2 --report)

# The Xvfb that xvfb-run started is our sibling; its CPU is not in either program's own figure.
xvfb_pid=$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "Xvfb" { print $1; exit }')
clk_tck=$(getconf CLK_TCK)
xvfb_ticks() {
    if [[ -z $xvfb_pid || ! -r /proc/$xvfb_pid/stat ]]; then
        echo 0
        return
    fi
    sed 's/^.*) //' "/proc/$xvfb_pid/stat" | awk '{ print $12 + $13 }'
}

# run PROGRAM ARGS... -> its RESULT line; dies with the program's message if it fails.
run() {
    local line
    if ! line=$("${PIN_PREFIX[@]}" "$@" 2>>"$errs" | grep '^RESULT'); then
        echo "bench: '$*' failed or printed no RESULT line; see $errs" >&2
        exit 1
    fi
    echo "$line"
}

declare -A vals
peak_rss() { # peak_rss WHO KB: the largest of one run's processes counts
    local -n best=peak_$1
    ((${2:-0} > best)) && best=$2
    return 0
}

first_frame() { # first_frame WHO PROGRAM ARGS...
    local who=$1 t0 t1 line
    shift
    t0=${EPOCHREALTIME/./}
    line=$(run "$@") || exit 1
    t1=${EPOCHREALTIME/./}
    echo "$who first-frame $line wall_us=$((t1 - t0))" >>"$raw"
    bench_add vals "ff_us_$who" "$(bench_kv first_frame_us "$line")"
    bench_add vals "ff_wall_$who" "$(awk -v u=$((t1 - t0)) 'BEGIN { printf "%.1f", u / 1000 }')"
    peak_rss "$who" "$(bench_kv maxrss_kb "$line")"
}

uncapped() { # uncapped KEY WHO PROGRAM ARGS...
    local key=$1 who=$2 line
    shift 2
    line=$(run "$@") || exit 1
    echo "$who $key $line" >>"$raw"
    bench_add vals "${key}_$who" "$(bench_kv us_per_frame "$line")"
    peak_rss "$who" "$(bench_kv maxrss_kb "$line")"
}

at_60fps() { # at_60fps SUFFIX WHO PROGRAM ARGS... (SUFFIX is "" as the game runs, "p" painted)
    local sfx=$1 who=$2 x0 x1 t0 t1 line xpct fps
    shift 2
    x0=$(xvfb_ticks)
    t0=${EPOCHREALTIME/./}
    line=$(run "$@") || exit 1
    x1=$(xvfb_ticks)
    t1=${EPOCHREALTIME/./}
    xpct=$(awk -v d=$((x1 - x0)) -v hz="$clk_tck" -v us=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * d / hz / (us / 1e6) }')
    echo "$who fps60${sfx:+-painted} $line xvfb_cpu_pct=$xpct" >>"$raw"
    bench_add vals "cpu${sfx}_$who" "$(bench_kv loop_cpu_pct "$line")"
    bench_add vals "xvfb${sfx}_$who" "$xpct"
    fps=$(bench_kv fps "$line")
    [[ -z $fps ]] && fps=$(awk -v u="$(bench_kv us_per_frame "$line")" 'BEGIN { if (u > 0) printf "%.2f", 1e6 / u }')
    bench_add vals "fps${sfx}_$who" "$fps"
    peak_rss "$who" "$(bench_kv maxrss_kb "$line")"
}

ours_round() {
    first_frame ours "$game" "${game_args[@]}" --frames 1
    uncapped unc ours "$game" "${game_args[@]}" --uncapped --frames "$frames"
    # Every frame painted and presented, as the bare program does: the figures set beside it.
    uncapped uncp ours "$game" "${game_args[@]}" --uncapped --repaint --frames "$frames"
    at_60fps "" ours "$game" "${game_args[@]}" --frames $((60 * fps_secs))
    at_60fps p ours "$game" "${game_args[@]}" --repaint --frames $((60 * fps_secs))
}

# bare_window paints every frame, so its loop figures fill only the painted keys.
bare_round() {
    first_frame bare "$bare" --first-frame
    uncapped uncp bare "$bare" --frames "$frames"
    at_60fps p bare "$bare" --fps60 "$fps_secs"
}

renderer=$("${PIN_PREFIX[@]}" "$bare" --first-frame 2>&1 >/dev/null | grep '^renderer=' | head -1)
echo "== Vantoro desktop beside the bare SDL2 program ($(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cpus usable${PIN:+, pinned to $PIN})"
echo "   bare_window: $renderer"
echo "   render env: SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-<unset>} SDL_FRAMEBUFFER_ACCELERATION=${SDL_FRAMEBUFFER_ACCELERATION:-<unset>}; SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-<unset>}"
echo "   runs: $runs of each, interleaved, after one warm-up; FRAMES=$frames FPS_SECS=$fps_secs"

peak_ours=0 peak_bare=0
ours_round
bare_round
vals=()
: >"$raw"
for ((i = 0; i < runs; i++)); do
    peak_ours=0 peak_bare=0
    # Who goes first alternates, so a drift of the machine does not favour either.
    if ((i % 2 == 0)); then
        ours_round
        bare_round
    else
        bare_round
        ours_round
    fi
    bench_add vals rss_ours "$peak_ours"
    bench_add vals rss_bare "$peak_bare"
done

line_fmt='%-52s %-9s %11s %11s %7s  %s\n'

row() { # row LABEL UNIT KEY AIM-RATIO(or -): the game beside bare_window, both painting every frame
    local label=$1 unit=$2 key=$3 aim=$4 ours bare ratio verdict=""
    ours=$(bench_median "${vals[${key}_ours]:-}")
    bare=$(bench_median "${vals[${key}_bare]:-}")
    ratio=$(bench_ratio "$ours" "$bare")
    if [[ $aim != - ]]; then
        verdict="<= ${aim}x $(bench_verdict_max "$ratio" "$aim")"
    fi
    # shellcheck disable=SC2059  # one format for every row
    printf "$line_fmt" "$label" "$unit" "$ours" "$bare" "${ratio}x" "$verdict"
}

# skipped_row LABEL UNIT KEY [LIMIT]: the game as it runs, which bare_window has no figure for; set beside
# the game's own painted row (KEY with "p"), and held to LIMIT (a "<" bound on the figure) if given.
skipped_row() {
    local label=$1 unit=$2 key=$3 ours painted note
    ours=$(bench_median "${vals[${key}_ours]:-}")
    painted=$(bench_median "${vals[${key}p_ours]:-}")
    # Three significant digits, as a skipped frame may cost a thousandth of a painted one.
    note="$(awk -v a="$ours" -v b="$painted" 'BEGIN { if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.3g", a / b }')x of our painted row"
    if [[ -n ${4:-} ]]; then
        note="< ${4} % $(bench_verdict_below "$ours" "$4"); $note"
    fi
    # shellcheck disable=SC2059
    printf "$line_fmt" "$label" "$unit" "$ours" - - "$note"
}

echo
{
    # shellcheck disable=SC2059
    printf "$line_fmt" metric unit ours bare ratio aim
    row "first frame: top of main -> 1st present" us ff_us 1.2
    row "first frame: whole process, start to exit" ms ff_wall -
    row "peak RSS (largest process of a round)" KB rss 1.3
    row "uncapped, every frame painted: time per frame" us/frame uncp 1.0
    skipped_row "uncapped, as it runs (unchanged frames skipped)" us/frame unc
    row "60 FPS, every frame painted: process CPU/wall" % cpup 1.0
    skipped_row "60 FPS, as it runs: process CPU/wall" % cpu
    # --frames keeps the loop at 60 FPS; the idle wait itself is measured by bench/idle.sh.
    skipped_row "idle at 60 FPS (--frames: no idle wait)" % cpu 2
    row "60 FPS, every frame painted: achieved frame rate" fps fpsp -
    skipped_row "60 FPS, as it runs: achieved frame rate" fps fps
    row "60 FPS, every frame painted: Xvfb CPU/wall" % xvfbp -
    skipped_row "60 FPS, as it runs: Xvfb CPU/wall" % xvfb
} | tee "$out/table.txt"
echo
echo "Ratios set the game beside bare_window only where both paint every frame; the rows as it runs"
echo "skip unchanged frames, which bare_window never does, so they stand beside our painted row instead."
echo
echo "raw runs: $raw   (program stderr: $errs)"
