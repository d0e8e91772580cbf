#!/usr/bin/env bash
# The configuration server under load, beside nginx serving the same reply as a fixed body, in one run on
# loopback. Two figures, medians of RUNS runs:
#   - order requests per second (wrk, kept-alive connections), both servers pinned to SERVER_CPUS;
#     aim: at least half of nginx's rate;
#   - with SLOW slow clients connected (slow_clients.py: one header line every 3 s, a head never
#     finished), the latency of ordinary requests; aim: 99 % within 100 ms.
#
#   bench/config_server/run.sh
#   RUNS=5 SECONDS_EACH=20 bench/config_server/run.sh
#
# RUNS          runs of each measurement (default 3)
# SECONDS_EACH  length of each wrk run and each slow-client run (default 10; 15 shows heads being cut)
# SERVER_CPUS   CPU list for both servers (default 0,1: a 2-core host)
# CLIENT_CPUS   CPU list for wrk and the slow clients (default 2-5)
# CONNECTIONS   wrk's connections, all from 127.0.0.1, so at most the server's cap per address (default 32)
# SLOW          slow clients (default 500)
# BUILD_DIR     where the server is built (default build/dev)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo/bench/lib.sh"
here=$repo/bench/config_server

runs=${RUNS:-3}
seconds=${SECONDS_EACH:-10}
server_cpus=${SERVER_CPUS:-0,1}
client_cpus=${CLIENT_CPUS:-2-5}
connections=${CONNECTIONS:-32}
slow=${SLOW:-500}
build_dir=${BUILD_DIR:-$repo/build/dev}
aim_rate_ratio=0.5
aim_p99_ms=100

"$repo/scripts/bootstrap" wrk nginx-light
cd "$repo"
cmake --preset dev -B "$build_dir" --log-level=WARNING >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target vantoro-config-server
server=$build_dir/tools/config-server/vantoro-config-server

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

wait_for_port() { # wait_for_port PORT: until something answers there
    for _ in $(seq 100); do
        python3 -c "import socket, sys; socket.create_connection(('127.0.0.1', $1), timeout=1)" 2>/dev/null && return
        sleep 0.1
    done
    echo "bench: nothing listens on port $1" >&2
    exit 1
}

reply='3#6#4'
cat >"$work/config.json" <<JSON
{"banner": [3, 6, 4], "interstitial": [3, 4, 6], "interstitialMode": 1, "rewarded": [6, 3, 4]}
JSON

ours_port=$(free_port)
taskset -c "$server_cpus" "$server" --config "$work/config.json" --bind 127.0.0.1 --port "$ours_port" \
    >"$work/ours.log" 2>"$work/ours.err" &
pids+=($!)

# nginx with the same cores (one worker per core), an access log as ours keeps one, and the fixed reply.
nginx_port=$(free_port)
mkdir -p "$work/nginx/logs"
workers=$(taskset -c "$server_cpus" nproc)
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $workers;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 4096; }
http {
    access_log $work/nginx/logs/access.log;
    server {
        listen 127.0.0.1:$nginx_port;
        location / { default_type "text/plain; charset=utf-8"; return 200 "$reply"; }
    }
}
CONF
taskset -c "$server_cpus" nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;' &
pids+=($!)

wait_for_port "$ours_port"
wait_for_port "$nginx_port"
for port in "$ours_port" "$nginx_port"; do
    got=$(curl -s -X POST -d AppId=1113 "http://127.0.0.1:$port/sdk/banner.aspx")
    [[ $got == "$reply" ]] || { echo "bench: port $port answers '$got', not '$reply'" >&2; exit 1; }
done

rate() { # rate PORT -> requests per second
    taskset -c "$client_cpus" wrk -t2 -c"$connections" -d"${seconds}s" -s "$here/post.lua" \
        "http://127.0.0.1:$1/sdk/banner.aspx" | awk '/^Requests\/sec:/ { printf "%.0f\n", $2 }'
}

slow_run() { # slow_run PORT -> the probe's summary line
    taskset -c "$client_cpus" python3 "$here/slow_clients.py" "$1" --count "$slow" --seconds "$seconds"
}

declare -A vals
for ((i = 0; i < runs; i++)); do
    ours=$(rate "$ours_port")
    nginx=$(rate "$nginx_port")
    echo "rate:  ours=$ours nginx=$nginx"
    bench_add vals ours_rate "$ours"
    bench_add vals nginx_rate "$nginx"
    line=$(slow_run "$ours_port")
    echo "ours:  $line"
    bench_add vals ours_p99 "$(bench_kv p99_ms "$line")"
    bench_add vals ours_failed "$(bench_kv failed "$line")"
    line=$(slow_run "$nginx_port")
    echo "nginx: $line"
    bench_add vals nginx_p99 "$(bench_kv p99_ms "$line")"
    bench_add vals nginx_failed "$(bench_kv failed "$line")"
done

ours_rate=$(bench_median "${vals[ours_rate]}")
nginx_rate=$(bench_median "${vals[nginx_rate]}")
ratio=$(bench_ratio "$ours_rate" "$nginx_rate")
ours_p99=$(bench_median "${vals[ours_p99]}")
nginx_p99=$(bench_median "${vals[nginx_p99]}")

echo
echo "configuration server beside nginx, loopback, servers on CPUs $server_cpus, medians of $runs runs"
printf '%-44s %12s %12s %8s %s\n' "figure" "ours" "nginx" "ratio" "aim"
printf '%-44s %12s %12s %8s %s\n' "order requests/s (wrk -c$connections, kept alive)" \
    "$ours_rate" "$nginx_rate" "$ratio" ">= $aim_rate_ratio: $(bench_verdict_min "$ratio" "$aim_rate_ratio")"
printf '%-44s %12s %12s %8s %s\n' "p99 ms of a request beside $slow slow clients" \
    "$ours_p99" "$nginx_p99" "-" "<= $aim_p99_ms: $(bench_verdict_max "$ours_p99" "$aim_p99_ms")"
printf '%-44s %12s %12s\n' "failed requests beside the slow clients" \
    "$(bench_median "${vals[ours_failed]}")" "$(bench_median "${vals[nginx_failed]}")"
