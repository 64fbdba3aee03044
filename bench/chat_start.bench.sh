#!/usr/bin/env bash
# Start-up to the signed-in main page with its chat input focused, against the simulator: the
# program against a cold Chromium app window, alternating, beside the floor program's first
# paint (see chat_start.mjs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/node-env"
runs=${RUNS:-7}
if [ -z "${VELTO_TEST_SESSION:-}" ]; then
  exec "$top/tests/with-session" "$0" "$@"
fi
b="$top/out/bench"
read -r floor _ < <("$b/bench_first_paint" "$b/bench_floor_webview" "Floor" "$runs")
exec node "$top/bench/chat_start.mjs" "$top/out/tests/e2e/tovra-lumentrix-test" "$top/build" \
  "$top/bench/pages/chat-input-probe.js" "$runs" "$floor"
