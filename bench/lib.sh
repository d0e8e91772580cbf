# shellcheck shell=bash
# Helpers shared by the bench scripts (sourced, not run): the SDL2 baseline build, pinning, and the small
# arithmetic of the tables. Expects $repo to be set.

# The baseline folder may be read-only, so its programs are built elsewhere.
BASELINE_SRC=${BASELINE_SRC:-$repo/../shared/baselines/sdl2}
export BASELINE_DIR=${BASELINE_DIR:-/tmp/sdl2-baseline}

PIN=${PIN:-}
# shellcheck disable=SC2034  # used by the scripts that source this file
if [[ -n $PIN ]]; then PIN_PREFIX=(taskset -c "$PIN"); else PIN_PREFIX=(); fi

bench_prepare_baseline() {
    if [[ ! -x $BASELINE_SRC/build.sh ]]; then
        echo "bench: no SDL2 baseline at $BASELINE_SRC (set BASELINE_SRC to its folder)" >&2
        exit 1
    fi
    BASELINE_SRC=$(cd "$BASELINE_SRC" && pwd)
    # The baseline draws its circles with SDL2_gfx and opens its sound with SDL2_mixer, which the game
    # itself does not need.
    "$repo/scripts/bootstrap" libsdl2-gfx-dev libsdl2-mixer-dev
    "$BASELINE_SRC/build.sh"
}

bench_kv() { # bench_kv KEY LINE -> the value of KEY=value in LINE
    tr ' ' '\n' <<<"$2" | awk -F= -v k="$1" '$1 == k { print $2; exit }'
}

bench_add() { # bench_add ARRAY KEY VALUE -> appends VALUE to the list ARRAY[KEY]
    local -n into=$1
    into[$2]="${into[$2]:-} $3"
}

bench_median() { # bench_median "v1 v2 ..." (the mean of the middle two for an even count)
    tr ' ' '\n' <<<"$1" | awk 'NF' | sort -g | awk '
        { v[NR] = $1 }
        END { if (NR == 0) { print "-"; exit }
              m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              print (m == int(m) ? sprintf("%d", m) : sprintf("%.2f", m)) }'
}

bench_ratio() { # bench_ratio OURS BARE -> OURS / BARE, or "-" when either is missing
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2f\n", a / b }'
}

bench_verdict_max() { # bench_verdict_max VALUE LIMIT -> "ok" when VALUE <= LIMIT
    awk -v v="$1" -v l="$2" 'BEGIN { if (v == "-") print "n/a"; else print (v + 0 <= l + 0 ? "ok" : "MISSED") }'
}

bench_verdict_min() { # bench_verdict_min VALUE FLOOR -> "ok" when VALUE >= FLOOR
    awk -v v="$1" -v l="$2" 'BEGIN { if (v == "-") print "n/a"; else print (v + 0 >= l + 0 ? "ok" : "MISSED") }'
}

bench_verdict_below() { # bench_verdict_below VALUE LIMIT -> "ok" when VALUE < LIMIT
    awk -v v="$1" -v l="$2" 'BEGIN { if (v == "-") print "n/a"; else print (v + 0 < l + 0 ? "ok" : "MISSED") }'
}
