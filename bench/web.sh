#!/usr/bin/env bash
# The web build in headless Chromium beside a bare page that paints the same board on a canvas: first
# painted frame, a repainted frame's cost and CPU (the game's during a match's falling pieces), CPU at rest, bytes of a first load (gzip, no opening
# book), and the heap after 10 and 100 matches. Builds the web preset's site, then runs bench/web/run.mjs.
#
#   bench/web.sh
#   RUNS=5 IDLE_SECS=10 bench/web.sh
#
# RUNS (default 3), IDLE_SECS (default 5), REPAINT_FRAMES (default 120), SHORT and LONG (matches, 10 and
# 100), SITE (default build/web/site), CHROMIUM (default /usr/bin/chromium). Needs scripts/bootstrap's
# chromium and tests/web/node_modules.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
chromium=${CHROMIUM:-/usr/bin/chromium}
[[ -x $chromium ]] || { echo "bench: no Chromium at $chromium (scripts/bootstrap)" >&2; exit 1; }
[[ -d $repo/tests/web/node_modules/puppeteer-core ]] ||
    { echo "bench: no puppeteer-core in tests/web/node_modules (scripts/bootstrap)" >&2; exit 1; }

cd "$repo"
if [[ -z ${SITE:-} ]]; then
    cmake --preset web --log-level=WARNING >/dev/null
    # At most six jobs: the machine is shared.
    cmake --build --preset web --parallel "$(($(nproc) < 6 ? $(nproc) : 6))"
fi
exec node "$repo/bench/web/run.mjs"
