#!/usr/bin/env bash
# The configuration server against three kinds of hostile or careless peer, on loopback, each bounded in
# time and count:
#   - slow bodies: the p99 latency of ordinary requests beside none and beside SLOW clients that send a
#     whole head announcing a 16 KiB body and then one body byte a second (spread over ADDRESSES
#     loopback addresses), with the server's descriptor limit at FILES (1024 is systemd's default soft
#     limit, which the unit had before it set LimitNOFILE);
#   - a log nobody reads: requests served within REQUEST_SECONDS while stdout is a pipe that is never
#     read, and whether SIGTERM then stops the server within 5 s;
#   - the malformed-request table (malformed.py) with the status lines and log lines it gets;
#   - the server's RSS before and after REQUESTS kept-alive requests from wrk.
#
#   bench/config_server/faults.sh
#   SERVER=/tmp/old-vantoro-config-server FILES=1024 bench/config_server/faults.sh
#
# SERVER       the binary (default: build it in BUILD_DIR)
# BUILD_DIR    where the server is built (default build/dev)
# FILES        RLIMIT_NOFILE of the server, soft and hard (default 16384, as the unit sets)
# SLOW         slow-body clients (default 1000)
# ADDRESSES    loopback addresses they come from (default 100)
# SECONDS_EACH length of each slow-body run (default 15)
# REQUESTS     requests for the RSS figure (default 1000000)
# PARTS        which measurements, of: slow log table rss (default all)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
here=$repo/bench/config_server
build_dir=${BUILD_DIR:-$repo/build/dev}
files=${FILES:-16384}
slow=${SLOW:-1000}
addresses=${ADDRESSES:-100}
seconds=${SECONDS_EACH:-15}
requests=${REQUESTS:-1000000}
parts=${PARTS:-slow log table rss}

if [[ -z ${SERVER:-} ]]; then
    cmake --build "$build_dir" --parallel 6 --target vantoro-config-server >/dev/null
    SERVER=$build_dir/tools/config-server/vantoro-config-server
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/config.json" <<JSON
{"banner": [3, 6, 4], "interstitial": [3, 4, 6], "interstitialMode": 1, "rewarded": [6, 3, 4]}
JSON

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

wait_for_port() {
    for _ in $(seq 100); do
        python3 -c "import socket; socket.create_connection(('127.0.0.1', $1), timeout=1)" 2>/dev/null && return
        sleep 0.1
    done
    echo "bench: nothing listens on port $1" >&2
    exit 1
}

# start_server PORT STDOUT: the server in the background, its pid in $server_pid.
start_server() {
    (ulimit -n "$files" && exec "$SERVER" --config "$work/config.json" --bind 127.0.0.1 --port "$1") \
        >"$2" 2>>"$work/server.err" &
    server_pid=$!
    pids+=("$server_pid")
    wait_for_port "$1"
}

stop_server() { # stop_server PID -> how long SIGTERM took, or "not stopped after 5 s"
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || { echo "stopped"; return; }
        sleep 0.1
    done
    echo "not stopped after 5 s"
    kill -9 "$1" 2>/dev/null || true
}

if [[ " $parts " == *" slow "* ]]; then
    port=$(free_port)
    start_server "$port" /dev/null
    echo "slow bodies, RLIMIT_NOFILE $files:"
    echo "  none:           $(python3 "$here/slow_clients.py" "$port" --count 0 --seconds 5)"
    echo "  $slow slow:      $(python3 "$here/slow_clients.py" "$port" --count "$slow" --addresses "$addresses" \
        --body --interval 1 --seconds "$seconds")"
    grep -h "connections" "$work/server.err" | sed 's/^/  server: /' || true
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
fi

if [[ " $parts " == *" log "* ]]; then
    port=$(free_port)
    mkfifo "$work/unread"
    # Held open for writing and reading by a sleeper that never reads, so the pipe fills and stays full.
    sleep 600 <>"$work/unread" &
    pids+=($!)
    start_server "$port" "$work/unread"
    served=$(python3 - "$port" <<'PY'
import socket, sys, time
port = int(sys.argv[1])
request = (b"POST /sdk/banner.aspx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n")
served = 0
end = time.monotonic() + 10
s = socket.create_connection(("127.0.0.1", port), timeout=2)
while time.monotonic() < end and served < 20000:
    try:
        s.sendall(request)
        reply = b""
        while b"3#6#4" not in reply:
            chunk = s.recv(4096)
            if not chunk:
                raise OSError("closed")
            reply += chunk
        served += 1
    except OSError:
        break
print(served)
PY
)
    echo "log nobody reads: $served requests served within 10 s (of at most 20000)," \
        "SIGTERM: $(stop_server "$server_pid")"
    grep -h "dropped" "$work/server.err" | sed 's/^/  server: /' || true
fi

if [[ " $parts " == *" table "* ]]; then
    port=$(free_port)
    start_server "$port" "$work/table.log"
    echo "malformed requests:"
    python3 "$here/malformed.py" "$port" --log "$work/table.log" | sed 's/^/  /'
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
fi

if [[ " $parts " == *" rss "* ]]; then
    command -v wrk >/dev/null || "$repo/scripts/bootstrap" wrk
    port=$(free_port)
    start_server "$port" /dev/null
    rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$server_pid/status"; }
    before=$(rss)
    per_thread=$((requests / 4))
    cat >"$work/count.lua" <<LUA
dofile("$here/post.lua")
local served = 0
response = function(status, headers, body)
    served = served + 1
    if served >= $per_thread then wrk.thread:stop() end
end
LUA
    # wrk runs for its whole -d even once every thread has stopped, so -d comes from a short first run.
    rate=$(wrk -t4 -c32 -d3s -s "$here/post.lua" "http://127.0.0.1:$port/sdk/banner.aspx" |
        awk '/^Requests\/sec:/ { printf "%d\n", $2 }')
    duration=$(( (requests * 13 / 10) / (rate > 0 ? rate : 1) + 1 ))
    (( duration > 280 )) && duration=280
    timeout 300 wrk -t4 -c32 -d"${duration}s" -s "$work/count.lua" "http://127.0.0.1:$port/sdk/banner.aspx" \
        >"$work/wrk.txt" || true
    after=$(rss)
    echo "RSS: ${before} KiB at start, ${after} KiB after $(awk '/requests in/ { print $1 }' "$work/wrk.txt")" \
        "requests (wrk -c32 kept alive, about $rate per second)"
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
fi
