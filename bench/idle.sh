#!/usr/bin/env bash
# The desktop game at rest and in a one-player match, beside Debian's four-in-a-row (GTK 3) in one Xvfb,
# interleaved run by run; prints medians and the ratios to the peer.
#
#   bench/idle.sh
#   RUNS=5 bench/idle.sh
#
# idle    the home page (consent already given), nobody touching it: CPU of the whole process and of its
#         main thread over IDLE_SECS, from 3 s after its window maps; then SIGTERM, and how long it takes
#         to exit. The game is measured twice: as a player finds it, the background music on, and with
#         --mute, nothing sounding, as the peer (which has no music) always is.
# match   a fresh process, 3 s after map a move every MOVE_SECS (a click over a column for the game, the
#         column's digit key for the peer), CPU over MATCH_SECS from the first move. The game plays
#         --scene game --players 1, the peer its default match against the computer.
#
# RUNS        counted runs of each (default 3), after one warm-up each
# IDLE_SECS   default 10; MATCH_SECS default 10; MOVE_SECS default 1.25
# PEER        the peer's binary (default /usr/games/four-in-a-row; its rows are left out when missing:
#             apt-get install four-in-a-row)
# BENCH_OUT   where the raw lines are kept (default /tmp/vantoro-bench)
# Every program gets SDL_AUDIODRIVER=dummy (unless set), no D-Bus session bus and NO_AT_BRIDGE=1; the game
# runs --offline, so no web request leaves the machine.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/bench/lib.sh"

if [[ -z ${VANTORO_BENCH_IN_XVFB:-} ]]; then
    for tool in xvfb-run xdotool; do
        command -v "$tool" >/dev/null || { echo "bench: needs $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
    done
    cd "$repo"
    cmake --preset release --log-level=WARNING >/dev/null
    # At most six jobs: the machine is shared.
    cmake --build --preset release --parallel "$(($(nproc) < 6 ? $(nproc) : 6))"
    export VANTORO_BENCH_IN_XVFB=1
    exec xvfb-run -a -s '-screen 0 1280x720x24' "$repo/bench/idle.sh" "$@"
fi

# ------------------------------------------------------------------------------------------ inside Xvfb
runs=${RUNS:-3}
idle_secs=${IDLE_SECS:-10}
match_secs=${MATCH_SECS:-10}
move_secs=${MOVE_SECS:-1.25}
peer=${PEER:-/usr/games/four-in-a-row}
out=${BENCH_OUT:-/tmp/vantoro-bench}/$(date -u +%Y%m%dT%H%M%SZ)-idle
mkdir -p "$out"
raw=$out/raw.txt
errs=$out/stderr.txt
: >"$raw"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
export DBUS_SESSION_BUS_ADDRESS="unix:path=$out/no-such-bus"
hz=$(getconf CLK_TCK)

game=$repo/build/release/src/vantoro
data=$out/data
# The consent is given once, on a fixed clock, so every run opens on the home page.
printf '%s\n' 'seconds 2' 'tap accept_privacy' 'seconds 1' >"$out/consent.txt"
"$game" --headless --assets "$repo/assets" --data-dir "$data" --offline --script "$out/consent.txt" 2>>"$errs"

players=(ours)
[[ -x $peer ]] && players+=(peer)

launch() { # launch WHO MODE -> APP_PID, WIN
    local args=(--assets "$repo/assets" --data-dir "$data" --offline)
    [[ $2 == match ]] && args+=(--scene game --players 1)
    [[ $2 == muted ]] && args+=(--mute)
    xdotool mousemove 1279 719
    if [[ $1 == ours ]]; then
        "$game" "${args[@]}" 2>>"$errs" &
    else
        "$peer" >>"$errs" 2>&1 &
    fi
    APP_PID=$!
    local class=vantoro
    [[ $1 == peer ]] && class=four-in-a-row
    # This process's own window: another program's of the same class may be open on the display.
    WIN=$(xdotool search --sync --onlyvisible --pid "$APP_PID" --classname "$class" | head -1)
}

ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# CPU nanoseconds of every thread, and of the main thread alone.
sched_all() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d\n", s }'; }
sched_main() { awk '{ print $1 }' "/proc/$1/task/$1/schedstat"; }
now_ns() { date +%s%N; }

stop_app() { # stop_app -> EXIT_MS: SIGTERM to exit
    local t0 t1
    t0=$(now_ns)
    kill -TERM "$APP_PID" 2>/dev/null || true
    for _ in $(seq 500); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.01; done
    kill -0 "$APP_PID" 2>/dev/null && kill -KILL "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    t1=$(now_ns)
    EXIT_MS=$(((t1 - t0) / 1000000))
}

declare -A vals
pct() { awk -v d="$1" -v ns="$2" 'BEGIN { printf "%.3f", 100 * d / ns }'; }

idle_run() { # idle_run WHO [muted]: the figures go under WHO, or WHO_muted
    local who=$1 c0 c1 a0 a1 m0 m1 w0 w1
    launch "$who" "${2:-idle}"
    [[ -n ${2:-} ]] && who+=_$2
    sleep 3
    c0=$(ticks "$APP_PID") a0=$(sched_all "$APP_PID") m0=$(sched_main "$APP_PID") w0=$(now_ns)
    sleep "$idle_secs"
    c1=$(ticks "$APP_PID") a1=$(sched_all "$APP_PID") m1=$(sched_main "$APP_PID") w1=$(now_ns)
    stop_app
    local wall=$((w1 - w0)) tick_pct
    tick_pct=$(awk -v d=$((c1 - c0)) -v hz="$hz" -v ns="$wall" 'BEGIN { printf "%.3f", 100 * d / hz / (ns / 1e9) }')
    echo "$who idle ticks_pct=$tick_pct sched_pct=$(pct $((a1 - a0)) "$wall") main_pct=$(pct $((m1 - m0)) "$wall") exit_ms=$EXIT_MS" >>"$raw"
    bench_add vals "idle_ticks_$who" "$tick_pct"
    bench_add vals "idle_sched_$who" "$(pct $((a1 - a0)) "$wall")"
    bench_add vals "idle_main_$who" "$(pct $((m1 - m0)) "$wall")"
    bench_add vals "exit_$who" "$EXIT_MS"
}

cols=(3 2 4 1 5 0 6 3 2 4 1 5 0 6)
move() { # move WHO COLUMN(0-6): the game's board cells are 60 px apart, column 0 at x=220, top row y=90
    if [[ $1 == peer ]]; then
        xdotool key --window "$WIN" $(($2 + 1))
    else
        xdotool mousemove --window "$WIN" $((220 + 60 * $2)) 90 click 1
    fi
}

match_run() { # match_run WHO
    local who=$1 c0 c1 a0 a1 w0 w1 k=0 next end
    launch "$who" match
    sleep 3
    [[ $who == peer ]] && xdotool windowfocus --sync "$WIN" 2>/dev/null
    c0=$(ticks "$APP_PID") a0=$(sched_all "$APP_PID") w0=$(now_ns)
    end=$((w0 + match_secs * 1000000000)) next=$w0
    while (($(now_ns) < end)); do
        if (($(now_ns) >= next)); then
            move "$who" "${cols[$((k % ${#cols[@]}))]}"
            k=$((k + 1))
            next=$((w0 + $(awk -v k=$k -v s="$move_secs" 'BEGIN { printf "%.0f", k * s * 1e9 }')))
        fi
        sleep 0.02
    done
    c1=$(ticks "$APP_PID") a1=$(sched_all "$APP_PID") w1=$(now_ns)
    stop_app
    local wall=$((w1 - w0)) tick_pct
    tick_pct=$(awk -v d=$((c1 - c0)) -v hz="$hz" -v ns="$wall" 'BEGIN { printf "%.3f", 100 * d / hz / (ns / 1e9) }')
    echo "$who match moves=$k ticks_pct=$tick_pct sched_pct=$(pct $((a1 - a0)) "$wall")" >>"$raw"
    bench_add vals "match_ticks_$who" "$tick_pct"
    bench_add vals "match_sched_$who" "$(pct $((a1 - a0)) "$wall")"
}

echo "== Vantoro at rest and in a match$([[ -x $peer ]] && echo " beside $(dpkg-query -W -f '${Package} ${Version}' four-in-a-row 2>/dev/null || echo "$peer")") ($(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cpus)"
echo "   SDL_AUDIODRIVER=$SDL_AUDIODRIVER; runs: $runs of each, interleaved, after one warm-up; IDLE_SECS=$idle_secs MATCH_SECS=$match_secs MOVE_SECS=$move_secs"
for who in "${players[@]}"; do
    launch "$who" idle
    sleep 1
    stop_app
done
for ((i = 0; i < runs; i++)); do
    order=("${players[@]}")
    ((i % 2)) && order=($(printf '%s\n' "${players[@]}" | tac))
    for who in "${order[@]}"; do idle_run "$who"; done
    idle_run ours muted
    for who in "${order[@]}"; do match_run "$who"; done
done

line_fmt='%-52s %-5s %10s %10s %8s\n'
row() { # row LABEL UNIT KEY [OURS-SUFFIX]
    local ours theirs
    ours=$(bench_median "${vals[${3}_ours${4:-}]:-}")
    theirs=$(bench_median "${vals[${3}_peer]:-}")
    # shellcheck disable=SC2059  # one format for every row
    printf "$line_fmt" "$1" "$2" "$ours" "$theirs" "$(bench_ratio "$ours" "$theirs")x"
}
echo
{
    # shellcheck disable=SC2059
    printf "$line_fmt" metric unit ours peer ratio
    row "idle: process CPU/wall (ticks, /proc/PID/stat)" % idle_ticks
    row "idle: process CPU/wall (schedstat, every thread)" % idle_sched
    row "idle: main thread CPU/wall (schedstat)" % idle_main
    row "idle: SIGTERM -> process gone" ms exit
    row "idle, game muted: process CPU/wall (ticks)" % idle_ticks _muted
    row "idle, game muted: process CPU/wall (schedstat)" % idle_sched _muted
    row "one-player match: process CPU/wall (ticks)" % match_ticks
    row "one-player match: process CPU/wall (schedstat)" % match_sched
} | tee "$out/table.txt"
echo
echo "The game's idle CPU beyond its main thread is SDL's audio thread mixing the music; with nothing sounding"
echo "(muted) the audio device is closed after 1.5 s and the process sleeps until input."
echo "raw runs: $raw   (program stderr: $errs)"
