#!/usr/bin/env bash
# How soon the program ends or refuses while what it waits on hangs, as the desktop tests that
# check those states measure it: the window closed while the manifest request hangs, closed or
# quit while the setup step waits on a Secret Service that never answers or stays locked (aim:
# at most 2 s each), and a framed page's 80 MB call refused with the page's own get_app_data
# meanwhile (aim: at most 15 s each; 27.8 s and 25.4 s when the body was read before the caller).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/node-env"
if [ -z "${VELTO_TEST_SESSION:-}" ]; then
  exec "$top/tests/with-session" "$0" "$@"
fi
e2e="$top/out/tests/e2e"

# The figures that the tests of `file` whose names match `pattern` print, with their aims.
figures() {
  local file=$1 pattern=$2
  shift 2
  env "$@" node --test --test-reporter=tap --test-name-pattern="$pattern" "$top/tests/e2e/$file.test.mjs" 2>/dev/null |
    sed -n -e 's/^ *# \(ended .*\)$/\1 (aim: at most 2 s)/p' -e 's/^ *# \(framed call refused .*\)$/\1 (aim: at most 15 s each)/p'
}

figures update 'manifest request hangs' \
  UPDATE_APP="$e2e/tovra-lumentrix-update" FAKE_INSTALLER="$e2e/fake_installer" CLOSE_WINDOW="$e2e/close_window" \
  UPDATE_KEY="$e2e/update-keys/update.key" UPDATE_PUBLIC_KEY="$e2e/update-keys/update.pub"
figures secret_service 'never freezes the window' \
  VAULT_APP="$e2e/tovra-lumentrix-vault" STANDIN="$e2e/secret_service_standin" CLOSE_WINDOW="$e2e/close_window"
figures ipc_limits 'oversized call' IPC_APP="$e2e/tovra-lumentrix-test" PAGE_PROBE="$top/tests/e2e/pages/heavy-call-probe.js"
