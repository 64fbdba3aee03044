#!/usr/bin/env bash
# Benchmark (not a test): milliseconds per save_tokens and per get_tokens against a real Secret
# Service (gnome-keyring-daemon in a private D-Bus session, its keyring in a throwaway folder).
# Each call reads the token key from the store three times. Run after the build into out/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${BENCH_TOKEN_COMMANDS:-$top/out/bench/bench_token_commands}
rounds=${ROUNDS:-50}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
result=$(XDG_DATA_HOME="$data" dbus-run-session -- bash -c '
  echo -n bench | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
  sleep 1
  "$0" "$1"' "$program" "$rounds" 2> >(grep -v 'Failed to set fd limit' >&2)) || {
  echo "token commands benchmark failed" >&2
  exit 1
}
read -r save get <<<"$result"
printf 'token commands against the Secret Service, %s calls each: save_tokens %s ms per call, get_tokens %s ms per call\n' \
  "$rounds" "$save" "$get"
