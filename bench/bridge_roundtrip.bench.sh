#!/usr/bin/env bash
# Round trip of get_app_data through the page bridge (see bridge_roundtrip.mjs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
port=$(cmake -L -N "$top/out" 2>/dev/null | sed -n 's/^BENCH_COLLECTOR_PORT:STRING=//p')
exec node "$top/bench/bridge_roundtrip.mjs" "$top/out/bench/tovra-lumentrix-roundtrip" "${port:-27813}"
