#!/usr/bin/env bash
# Benchmarks (not tests): start-up to first painted frame against the bare GTK + WebKitGTK
# floor, asset serving time, peak memory, and the scripts bench/*.bench.sh. Run after
# tools/build; it makes its own virtual display, D-Bus session and Secret Service.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/node-env"
runs=${RUNS:-7}
if [ -z "${VELTO_TEST_SESSION:-}" ]; then
  exec "$top/tests/with-session" "$0" "$@"
fi
b="$top/out/bench"
read -r floor floor_kib < <("$b/bench_first_paint" "$b/bench_floor_webview" "Floor" "$runs")
read -r ours ours_kib < <("$b/bench_first_paint" "$top/out/tests/e2e/tovra-lumentrix-fixture" "Tovra Lumentrix" "$runs")
printf 'first painted frame, median of %s: program %.3f s, floor %.3f s, ratio %.2f (aim: at most 1.15)\n' \
  "$runs" "$ours" "$floor" "$(awk -v a="$ours" -v b="$floor" 'BEGIN { print a / b }')"
printf 'peak memory of the native process: program %s KiB, floor %s KiB\n' "$ours_kib" "$floor_kib"
if [ -x "$b/tovra-lumentrix-styled" ]; then
  read -r styled _ < <("$b/bench_first_paint" "$b/tovra-lumentrix-styled" "Tovra Lumentrix" "$runs")
  printf "first frame drawn in Poppins with the web build's style sheet, median of %s: %.3f s, ratio to the floor %.2f (aim: at most 1.15)\n" \
    "$runs" "$styled" "$(awk -v a="$styled" -v b="$floor" 'BEGIN { print a / b }')"
fi
read -r path bytes ms < <("$b/bench_asset_serving" 200)
printf 'serving %s (%s bytes) through the asset protocol: %s ms median (aim: at most 5 ms)\n' "$path" "$bytes" "$ms"
# One benchmark that fails does not keep the others from running.
failed=()
for extra in "$top"/bench/*.bench.sh; do
  bash "$extra" || failed+=("$(basename "$extra")")
done
if ((${#failed[@]})); then
  echo "benchmarks that failed: ${failed[*]}" >&2
  exit 1
fi
