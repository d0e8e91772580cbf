#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments while it claims rewarded videos and stores
# settings, many times over one data folder, and checks after each restart that no committed claim was
# lost and none was counted twice. A claim counts as committed once the coin total on screen shows it.
#
#   bench/kill_loop.sh            200 kills
#   bench/kill_loop.sh 50         or N=50 bench/kill_loop.sh
#
# N        kills (default 200)
# CLAIMS   claims a run makes unless it is killed first (default 30)
# BUILD    build folder holding src/vantoro and tools/config-server (default build/dev, configured and
#          built here when it is the default)
# SEED     seed of the kill moments (default: the shell's own)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
kills_wanted=${1:-${N:-200}}
claims=${CLAIMS:-30}
build=${BUILD:-}
[[ -n ${SEED:-} ]] && RANDOM=$SEED

work=$(mktemp -d)
server_pid=
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z $build ]]; then
    build=$repo/build/dev
    (cd "$repo" && cmake --preset dev --log-level=WARNING >/dev/null)
fi
if ! cmake --build "$build" --parallel "$(nproc)" --target vantoro vantoro-config-server >"$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 1
fi
game=$build/src/vantoro
server_bin=$build/tools/config-server/vantoro-config-server

# The configuration server on loopback orders the Velox network first, whose sandbox always fills a
# rewarded video and lets it be closed after half a second.
cat >"$work/orders.json" <<'EOF'
{ "banner": [3], "interstitial": [3], "interstitialMode": 1, "rewarded": [3] }
EOF
cat >"$work/profile.json" <<'EOF'
{ "velox": { "rewarded": { "fill": true, "loadDelay": 0.1, "show": "completed", "length": 0.5 } } }
EOF
"$server_bin" --port 0 --bind 127.0.0.1 --config "$work/orders.json" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    grep -q 'serving http://127.0.0.1:' "$work/server.log" && break
    sleep 0.05
done
port=$(grep -o '127\.0\.0\.1:[0-9]*' "$work/server.log" | head -1 | cut -d: -f2)
[[ -n $port ]] || { echo "kill_loop: the configuration server did not start" >&2; exit 1; }

data=$work/data
runs=$work/runs
languages=(english german france spanish)

play() { # play SCRIPT [LANGUAGE] -> runs the game in the background, its pid in $game_pid; a language
    # given is stored before the first frame
    "$game" --headless --seed 2 --data-dir "$data" --config-url "http://127.0.0.1:$port" \
        --ads-sandbox "$work/profile.json" ${2:+--language "$2"} --script "$1" >/dev/null 2>&1 &
    game_pid=$!
}

# One line of a dump: the coin total on screen and the stored settings this check cares for.
read_dump() { # read_dump FILE -> "coins consent device language", or nothing for a dump cut short
    jq -er '[(.objects[] | select(.name == "homeCoinsLbl") | .text), (.settings.isPrivacyPolicy // "none"),
             (.settings.device_id // "none"), (.settings.language_select // "none")] | join(" ")' "$1" 2>/dev/null || true
}

# The first launch gives consent; every later one goes straight to the home menu and claims.
printf 'seconds 2\ntap accept_privacy\nseconds 2\nexpect-scene home\n' >"$work/consent.txt"
{
    printf 'seconds 2\nexpect-scene home\ndump %s/0.json\n' "$runs"
    for ((i = 1; i <= claims; i++)); do
        printf 'tap AdCoButton\nseconds 1\nexpect-active sandbox_ad\nseconds 1\ntap sandbox_ad_close\n'
        printf 'frames 3\nexpect-active VideoAddCongoPrompt\ntap videoOkyBtn\ndump %s/%d.json\n' "$runs" "$i"
    done
} >"$work/claims.txt"
printf 'frames 1\ndump %s/check.json\n' "$work" >"$work/check.txt"

play "$work/consent.txt" english
wait "$game_pid" || { echo "kill_loop: the first launch did not reach the home menu" >&2; exit 1; }

# The shortest of three uninterrupted runs bounds the kill moments, so nearly every run is killed.
mkdir -p "$runs"
span=
for _ in 1 2 3; do
    start=$(date +%s.%N)
    play "$work/claims.txt" english
    wait "$game_pid" || { echo "kill_loop: an uninterrupted run failed" >&2; exit 1; }
    span=$(awk -v a="$start" -v b="$(date +%s.%N)" -v s="$span" 'BEGIN { t = b - a; printf "%.4f", s == "" || t < s ? t : s }')
done

check() { # check -> the stored state after a restart, as read_dump gives it; a restart that stores nothing
    rm -f "$work/check.json"
    play "$work/check.txt"
    wait "$game_pid" || true
    local state
    state=$(read_dump "$work/check.json")
    [[ -n $state ]] || { echo "kill_loop: the game did not start on the data folder" >&2; exit 1; }
    echo "$state"
}

# The settings the first launch stored stay as they are: consent given, the same device id.
read -r coins consent device language <<<"$(check)"
kills=0 finished=0 lost=0 doubled=0 settings_lost=0 committed=0 script_failures=0
while ((kills < kills_wanted)); do
    rm -rf "$runs" && mkdir -p "$runs"
    run_language=${languages[RANDOM % ${#languages[@]}]}
    before=$coins
    before_language=$language
    play "$work/claims.txt" "$run_language"
    sleep "$(awk -v r="$RANDOM" -v s="$span" 'BEGIN { printf "%.4f", r / 32768 * s }')"
    kill -KILL "$game_pid" 2>/dev/null || true
    status=0
    wait "$game_pid" 2>/dev/null || status=$?
    if ((status == 128 + 9)); then
        kills=$((kills + 1))
    else
        finished=$((finished + 1))
        ((status == 0)) || script_failures=$((script_failures + 1))
    fi

    # What the player saw: the coins at launch, then one claim more in each dump written before the kill.
    shown=$before
    for ((i = 0; i <= claims; i++)); do
        line=$(read_dump "$runs/$i.json")
        [[ -n $line ]] || break
        read -r seen _ <<<"$line"
        want=$((i == 0 ? before : shown + 50))
        ((seen >= want)) || lost=$((lost + 1))
        ((seen <= want)) || doubled=$((doubled + 1))
        shown=$seen
    done

    read -r coins now_consent now_device language <<<"$(check)"
    # Beyond what was shown, only the one claim in flight at the kill may be stored.
    ((coins >= shown)) || lost=$((lost + 1))
    ((coins <= shown + 50)) || doubled=$((doubled + 1))
    [[ $now_consent == "$consent" && $now_device == "$device" ]] || settings_lost=$((settings_lost + 1))
    [[ $language == "$run_language" || $language == "$before_language" ]] || settings_lost=$((settings_lost + 1))
    committed=$((committed + (coins - before) / 50))
done

echo "== kill loop: $kills kills at random moments of ${span}s runs of $claims claims each ($finished runs ended first)"
printf '%-32s %8s\n' "kills" "$kills"
printf '%-32s %8s\n' "claims committed" "$committed"
printf '%-32s %8s\n' "committed claims lost" "$lost"
printf '%-32s %8s\n' "claims counted twice" "$doubled"
printf '%-32s %8s\n' "stored settings lost" "$settings_lost"
printf '%-32s %8s\n' "runs whose script failed" "$script_failures"
((lost == 0 && doubled == 0 && settings_lost == 0 && script_failures == 0))
