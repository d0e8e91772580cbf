# shellcheck shell=bash
# The automation script and sandbox profile of a long headless session (sourced, not run): from the
# consent prompt into two-player matches, each won in seven drops, with the interstitial after each match
# closed and every tenth match a rewarded video watched and its coin claimed.

# bench_match_profile FILE: ads that answer and end quickly, so a match costs few frames.
bench_match_profile() {
    cat >"$1" <<'EOF'
{ "seed": 1,
  "velox":    { "interstitial": { "loadDelay": 0.1, "length": 0.2 }, "rewarded": { "loadDelay": 0.1, "length": 0.2 } },
  "adcolony": { "interstitial": { "loadDelay": 0.1, "length": 0.2 }, "rewarded": { "loadDelay": 0.1, "length": 0.2 } },
  "audience": { "interstitial": { "loadDelay": 0.1, "length": 0.2 }, "rewarded": { "loadDelay": 0.1, "length": 0.2 } } }
EOF
}

# bench_match_script MATCHES PLAYED FILE: a script of MATCHES matches that quits after PLAYED of them, so
# that runs of different lengths parse the same script and differ only in what they played.
bench_match_script() {
    awk -v matches="$1" -v played="$2" '
        BEGIN {
            # The splash holds presses for its first second.
            print "seconds 1.2\ntap accept_privacy\nseconds 1\nexpect-scene home"
            print "tap play_btn\ntap tut_nxt_btn\ntap multiPlayer_btn\nframes 2\ntap multipleNext_btn\nframes 2"
            print "expect-scene game\nframes 2"
            for (m = 1; m <= matches; m++) {
                if (m == played + 1) print "expect-setting Total_money " int(played / 10) "\nquit"
                for (d = 0; d < 7; d++) print "drop " (d % 2) "\nseconds 0.4"
                print "expect-active gameOver_prompt\nseconds 0.4\nexpect-active sandbox_ad\nseconds 0.3"
                print "tap sandbox_ad_close\nframes 2"
                if (m % 10 == 0) {
                    print "tap AdCoButton\nseconds 0.6\nexpect-active sandbox_ad\ntap sandbox_ad_close\nseconds 0.3"
                    print "tap videoOkyBtn\nframes 2"
                }
                print "tap reset_btn_gameover\nframes 3"
            }
            if (played >= matches) print "expect-setting Total_money " int(matches / 10)
        }' >"$3"
}

# bench_match_run RESULT LOG BINARY SCRIPT PROFILE [WRAPPER...]: one session in a data folder of its own,
# its log lines in LOG; writes "rss_kb=... seconds=..." (peak RSS, wall time) to RESULT and fails when the
# session does.
bench_match_run() {
    local result=$1 log=$2 binary=$3 script=$4 profile=$5
    shift 5
    local data status=0
    data=$(mktemp -d)
    "$@" /usr/bin/time -o "$result" -f 'rss_kb=%M seconds=%e' "$binary" --headless --seed 1 --names Ann,Bob \
        --data-dir "$data" --ads-sandbox "$profile" --script "$script" >/dev/null 2>"$log" || status=$?
    rm -rf "$data"
    return "$status"
}
