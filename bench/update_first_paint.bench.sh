#!/usr/bin/env bash
# Benchmark (not a test): the first painted frame of the update build while its manifest
# request is held for 10 s, against the same build answered 204 (no update) and against the
# bare GTK + WebKitGTK floor. The update check runs beside the window and must not delay it:
# aim: medians within 30 ms of each other, and at most 1.15 times the floor.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# bench/run.sh runs it inside its virtual display; alone it makes its own.
[ -n "${VELTO_TEST_SESSION:-}" ] || exec "$top/tests/with-session" "$0" "$@"
b="$top/out/bench"
runs=${RUNS:-7}
program="$top/out/tests/e2e/tovra-lumentrix-update"
. "$top/tools/node-env"
. "$top/tools/start-sim"
start_sim
base=$sim_url
# The update program takes its configuration, with the simulator as its updater endpoint, from here.
TOVRA_TEST_CONFIG=$(mktemp)
trap 'kill "$sim_pid" 2>/dev/null || true; rm -f "$TOVRA_TEST_CONFIG"' EXIT
export TOVRA_TEST_CONFIG
node "$top/tools/updater-config.mjs" "$top/config/velto.conf.json" "$TOVRA_TEST_CONFIG" "$base/desktop/update.json" \
  "$top/out/tests/e2e/update-keys/update.pub" insecure

control() { curl -fs -o /dev/null -X "$1" -H 'Content-Type: application/json' --data "${3:-}" "$base/__sim/updates$2"; }

first_paint() { "$b/bench_first_paint" "$1" "$2" 1 | cut -d' ' -f1; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The three kinds of start take turns, so a change in the machine's load hits them alike.
held_runs=() answered_runs=() floor_runs=()
for _ in $(seq "$runs"); do
  control DELETE ""
  control POST /hold '{"hold":true,"ms":10000}'
  held_runs+=("$(first_paint "$program" "Tovra Lumentrix")")
  control DELETE ""
  answered_runs+=("$(first_paint "$program" "Tovra Lumentrix")")
  floor_runs+=("$(first_paint "$b/bench_floor_webview" "Floor")")
done
held=$(printf '%s\n' "${held_runs[@]}" | median)
answered=$(printf '%s\n' "${answered_runs[@]}" | median)
floor=$(printf '%s\n' "${floor_runs[@]}" | median)

printf 'first painted frame of the update build, median of %s: manifest held 10 s %.3f s, answered 204 %.3f s, difference %.0f ms (aim: at most 30 ms); floor %.3f s, ratio %.2f (aim: at most 1.15)\n' \
  "$runs" "$held" "$answered" "$(awk -v a="$held" -v b="$answered" 'BEGIN { d = (a - b) * 1000; print d < 0 ? -d : d }')" \
  "$floor" "$(awk -v a="$held" -v b="$floor" 'BEGIN { print a / b }')"
