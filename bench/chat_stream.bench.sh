#!/usr/bin/env bash
# A long streamed answer in the application beside a plain page (see web/bench/chat-stream.mjs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/node-env"
exec node "$top/web/bench/chat-stream.mjs"
