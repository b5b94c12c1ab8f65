#!/usr/bin/env bash
# bench/app/fps.sh [BUILD_DIR] [RUNS] [SECONDS]
#
# Frames per second of the demo (atomic_counters) against the raw-GL program
# doing the same per-frame work (raw_atomic_counters), and each one's time
# from start to its first counter line. The two run alternately, RUNS times
# each (default 5), each measured for SECONDS (default 30) after its first
# frame; frames are the counter lines it prints. Reports medians.
#
# Both run on the same display with the same LP_NUM_THREADS (default 2): on
# llvmpipe the thread count changes the speed a lot. Without a DISPLAY a
# virtual one (Xvfb) is started. BUILD_DIR (default build/plain) must be built
# with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
runs=${2:-5}
seconds=${3:-30}
demo=$build/app/atomic_counters
raw=$build/bench/app/raw_atomic_counters
for binary in "$demo" "$raw"; do
  [ -x "$binary" ] || { log "missing $binary (build with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || start_virtual_display
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

frame_line='^ *[0-9]+ +[0-9]+ [0-9]+ [0-9]+$'
now() { date +%s.%N; }
frames() { grep -cE "$frame_line" "$1" || true; }

# measure BINARY: prints "<fps> <seconds to first frame>".
measure() {
  local out started first n0 t0 n1 t1 pid
  out=$(mktemp)
  started=$(now)
  # Runs from the folder holding quorvel.glsl, as the demo expects.
  (cd "$build/app" && exec "$1" >"$out") &
  pid=$!
  until [ "$(frames "$out")" -gt 0 ]; do sleep 0.005; done
  first=$(now)
  n0=$(frames "$out"); t0=$(now)
  sleep "$seconds"
  n1=$(frames "$out"); t1=$(now)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -f "$out"
  awk -v n="$((n1 - n0))" -v a="$t0" -v b="$t1" -v s="$started" -v f="$first" \
    'BEGIN { printf "%.1f %.3f\n", n / (b - a), f - s }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

demo_fps=() raw_fps=() demo_start=() raw_start=()
for ((i = 1; i <= runs; i++)); do
  read -r f s < <(measure "$demo"); demo_fps+=("$f"); demo_start+=("$s")
  read -r f s < <(measure "$raw"); raw_fps+=("$f"); raw_start+=("$s")
  log "run $i/$runs: demo ${demo_fps[-1]} fps (first frame ${demo_start[-1]} s), raw ${raw_fps[-1]} fps (first frame ${raw_start[-1]} s)"
done

d=$(printf '%s\n' "${demo_fps[@]}" | median)
r=$(printf '%s\n' "${raw_fps[@]}" | median)
ds=$(printf '%s\n' "${demo_start[@]}" | median)
rs=$(printf '%s\n' "${raw_start[@]}" | median)
echo "LP_NUM_THREADS=$LP_NUM_THREADS runs=$runs seconds=$seconds (medians)"
printf '%-22s %10s %22s\n' program "frames/s" "start to first frame"
printf '%-22s %10s %20s s\n' atomic_counters "$d" "$ds" raw_atomic_counters "$r" "$rs"
awk -v d="$d" -v r="$r" 'BEGIN { printf "demo / raw: %.3fx (target >= 0.95x)\n", d / r }'
