#!/usr/bin/env bash
# Round trip of get_app_data through the page bridge (see bridge_roundtrip.mjs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/node-env"
exec node "$top/bench/bridge_roundtrip.mjs" "$top/out/bench/tovra-lumentrix-roundtrip"
