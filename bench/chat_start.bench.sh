#!/usr/bin/env bash
# Start-up to the signed-in main page with its chat input focused, against the simulator, beside
# the floor program's first paint (see chat_start.mjs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-7}
if [ -z "${VELTO_TEST_SESSION:-}" ]; then
  exec "$top/tests/with-session" "$0" "$@"
fi
b="$top/out/bench"
port=$(cmake -L -N "$top/out" 2>/dev/null | sed -n 's/^BENCH_CHAT_SIM_PORT:STRING=//p')
read -r floor _ < <("$b/bench_first_paint" "$b/bench_floor_webview" "Floor" "$runs")
exec node "$top/bench/chat_start.mjs" "$b/tovra-lumentrix-bench-chat" "$b/tovra-lumentrix-bench-chat_pages" \
  "${port:-27818}" "$runs" "$floor"
