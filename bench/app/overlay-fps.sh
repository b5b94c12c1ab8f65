#!/usr/bin/env bash
# bench/app/overlay-fps.sh [BUILD_DIR] [RUNS] [SECONDS]
#
# Frames per second of the demo with its counter panel (--overlay) against the
# plain demo. The two run alternately, RUNS times each (default 5), each
# measured for SECONDS (default 10) after its first frame; frames are the
# counter lines it prints. Reports medians and the ratio.
#
# Both run on the same display with the same LP_NUM_THREADS (default 2): on
# llvmpipe the thread count changes the speed a lot. Without a DISPLAY a
# virtual one (Xvfb) is started.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$(dirname "$0")/../../scripts/lib/bench.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
runs=${2:-5}
seconds=${3:-10}
demo=$build/app/atomic_counters
require_programs "$demo"
[ -n "${DISPLAY:-}" ] || start_virtual_display

now() { date +%s.%N; }
frames() { count_counter_lines "$1"; }

# measure [DEMO OPTIONS...]: prints the demo's frames per second.
measure() {
  local out n0 t0 n1 t1 pid
  out=$(mktemp)
  (cd "$build/app" && exec "$demo" "$@" >"$out") &
  pid=$!
  until [ "$(frames "$out")" -gt 0 ]; do sleep 0.005; done
  n0=$(frames "$out"); t0=$(now)
  sleep "$seconds"
  n1=$(frames "$out"); t1=$(now)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -f "$out"
  awk -v n="$((n1 - n0))" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", n / (b - a) }'
}

plain=() panel=()
for ((i = 1; i <= runs; i++)); do
  plain+=("$(measure)")
  panel+=("$(measure --overlay)")
  log "run $i/$runs: plain ${plain[-1]} fps, --overlay ${panel[-1]} fps"
done

p=$(printf '%s\n' "${plain[@]}" | median)
o=$(printf '%s\n' "${panel[@]}" | median)
echo "LP_NUM_THREADS=$LP_NUM_THREADS runs=$runs seconds=$seconds (medians)"
printf '%-28s %10s\n' program "frames/s" "atomic_counters" "$p" "atomic_counters --overlay" "$o"
awk -v o="$o" -v p="$p" 'BEGIN { printf "--overlay / plain: %.3fx (target >= 0.9x)\n", o / p }'
