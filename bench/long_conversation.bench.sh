#!/usr/bin/env bash
# One conversation of 200 questions in the program: the cost of an answer and of a keystroke
# as the conversation grows, and the web process's memory (see long_conversation.mjs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/node-env"
if [ -z "${VELTO_TEST_SESSION:-}" ]; then
  exec "$top/tests/with-session" "$0" "$@"
fi
exec node "$top/bench/long_conversation.mjs" "$top/out/tests/e2e/tovra-lumentrix-test" \
  "$top/bench/pages/conversation-probe.js" "${QUESTIONS:-200}"
