#!/usr/bin/env bash
# bench/import/mesh-fps.sh [BUILD_DIR] [RUNS] [FRAMES]
#
# Frames per second of the demo drawing a 100 352-triangle model with --mesh
# (the height field of bench_import as binary PLY) against the raw-GL program
# (raw_atomic_counters) drawing the very arrays the demo uploads for it
# (dump_demo_arrays). The two run alternately, RUNS times each (default 5),
# FRAMES frames each (default 600); the first tenth is warm-up. Both are timed
# from outside, by the moments their counter lines arrive. Reports medians and
# the ratio (goal >= 0.97).
#
# On the same display with the same LP_NUM_THREADS (default 2); without a
# DISPLAY a virtual one (Xvfb) is started. BUILD_DIR (default build/plain)
# must be built with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON (the dev preset).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
runs=${2:-5}
frames=${3:-600}
demo=$build/app/atomic_counters
raw=$build/bench/app/raw_atomic_counters
tool=$build/bench/import/import_file
dump=$build/bench/import/dump_demo_arrays
for binary in "$demo" "$raw" "$tool" "$dump"; do
  [ -x "$binary" ] || { log "missing $binary (build with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || start_virtual_display

warmup=$((frames / 10))
work=$(mktemp -d)
on_exit 'rm -rf "$work"'
frame_line='^ *[0-9]+ +[0-9]+ [0-9]+ [0-9]+$'
"$tool" --write-grid 224 "$work/grid.obj" "$work/grid.ply"
"$dump" "$work/grid.ply" "$work/arrays.bin"

# line_fps PROGRAM ARGS...: runs PROGRAM from the folder holding quorvel.glsl
# until it has printed $frames counter lines, ends it, and prints the frames
# per second between counter line $warmup and the last one.
line_fps() {
  local fifo=$work/lines n=0 line start="" end="" pid
  rm -f "$fifo"
  mkfifo "$fifo"
  (cd "$build/app" && exec "$@" >"$fifo" 2>"$work/errors") &
  pid=$!
  while IFS= read -r line; do
    [[ $line =~ $frame_line ]] || continue
    n=$((n + 1))
    ((n == warmup)) && start=$EPOCHREALTIME
    if ((n == frames)); then end=$EPOCHREALTIME; break; fi
  done <"$fifo"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$end" ] || { log "$* printed only $n counter lines"; cat "$work/errors" >&2; exit 1; }
  awk -v n="$((frames - warmup))" -v a="$start" -v b="$end" 'BEGIN { printf "%.2f\n", n / (b - a) }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

demo_fps="" raw_fps=""
for ((i = 1; i <= runs; i++)); do
  d=$(line_fps "$demo" --mesh "$work/grid.ply" --frames "$((frames + 1))")
  r=$(line_fps "$raw" "$work/arrays.bin")
  log "run $i/$runs: demo --mesh $d fps, raw $r fps"
  demo_fps+="$d " raw_fps+="$r "
done
md=$(printf '%s\n' $demo_fps | median)
mr=$(printf '%s\n' $raw_fps | median)
echo "LP_NUM_THREADS=$LP_NUM_THREADS runs=$runs frames=$frames warm-up=$warmup (medians)"
printf '%-40s %10s\n' program "frames/s" "atomic_counters --mesh (100 352 triangles)" "$md" \
  "raw_atomic_counters (the same arrays)" "$mr"
awk -v d="$md" -v r="$mr" 'BEGIN { printf "demo / raw: %.3fx (goal >= 0.97x)\n", d / r }'
