#!/usr/bin/env bash
# Answers of prose with many unclosed "<" rendered in the desktop program (see markdown_render.mjs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/node-env"
runs=${RUNS:-3}
if [ -z "${VELTO_TEST_SESSION:-}" ]; then
  exec "$top/tests/with-session" "$0" "$@"
fi
exec node "$top/bench/markdown_render.mjs" "$top/out/tests/e2e/tovra-lumentrix-test" "$top/bench/pages/markdown-probe.js" "$runs"
