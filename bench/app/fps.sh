#!/usr/bin/env bash
# bench/app/fps.sh [BUILD_DIR] [RUNS] [FRAMES]
#
# Frames per second of the demo (atomic_counters) plain, with --verify and
# with --view heat, and of the raw-GL program doing the plain demo's
# per-frame work (raw_atomic_counters). The four run alternately, RUNS times
# each (default 5), FRAMES frames each (default 3000); the first tenth of the
# frames is warm-up and not measured. Reports medians and the ratios.
#
# The demo's frame rate comes from its own record of the run (--csv: the
# frame times it measured); the raw program has none and is timed from
# outside, by the moments its counter lines arrive. Every demo run is timed
# from outside too, over the same frames, and the two must agree within 2 %
# (else the script ends with exit code 1): the recorded frame times are then
# the wall time the frames took.
#
# All run on the same display with the same LP_NUM_THREADS (default 2): on
# llvmpipe the thread count changes the speed a lot. Without a DISPLAY a
# virtual one (Xvfb) is started. BUILD_DIR (default build/plain) must be built
# with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON (the dev preset).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$(dirname "$0")/../../scripts/lib/bench.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
runs=${2:-5}
frames=${3:-3000}
demo=$build/app/atomic_counters
raw=$build/bench/app/raw_atomic_counters
require_programs "$demo" "$raw"
[ -n "${DISPLAY:-}" ] || start_virtual_display

warmup=$((frames / 10))
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

# recorded_fps CSV: the frames per second of frames $warmup+1 .. $frames by
# the frame times in the CSV (cpu_ms, the second column).
recorded_fps() {
  awk -F, -v from="$((warmup + 1))" 'NR > 1 && $1 >= from { n++; ms += $2 }
    END { printf "%.2f\n", n / (ms / 1000) }' "$1"
}

names=(plain verify heat)
declare -A options=([plain]="" [verify]="--verify" [heat]="--view heat")
declare -A fps=() outside=() startup=()
worst=0
for ((i = 1; i <= runs; i++)); do
  report="run $i/$runs:"
  for name in "${names[@]}"; do
    # shellcheck disable=SC2086 # the options are words on purpose
    read -r o s < <(outside_fps wait "$build/app" "$frames" "$warmup" "$demo" --frames "$frames" --csv "$work/run.csv" ${options[$name]})
    [ -n "$o" ] || exit 1
    r=$(recorded_fps "$work/run.csv")
    startup[$name]+="$s "
    fps[$name]+="$r "
    outside[$name]+="$o "
    worst=$(awk -v w="$worst" -v r="$r" -v o="$o" 'BEGIN { d = r / o - 1; if (d < 0) d = -d; print (d > w) ? d : w }')
    report+=" $name $r fps (outside $o)"
  done
  read -r r s < <(outside_fps stop "$build/app" "$frames" "$warmup" "$raw")
  [ -n "$r" ] || exit 1
  fps[raw]+="$r "
  startup[raw]+="$s "
  log "$report, raw $r fps"
done

declare -A m=() st=()
for name in "${names[@]}" raw; do
  m[$name]=$(printf '%s\n' ${fps[$name]} | median)
  st[$name]=$(printf '%s\n' ${startup[$name]} | median)
done
echo "LP_NUM_THREADS=$LP_NUM_THREADS runs=$runs frames=$frames warm-up=$warmup (medians)"
printf '%-30s %10s %22s\n' program "frames/s" "start to first frame"
printf '%-30s %10s %20s s\n' "atomic_counters" "${m[plain]}" "${st[plain]}" \
  "atomic_counters --verify" "${m[verify]}" "${st[verify]}" \
  "atomic_counters --view heat" "${m[heat]}" "${st[heat]}" \
  "raw_atomic_counters" "${m[raw]}" "${st[raw]}"
awk -v p="${m[plain]}" -v v="${m[verify]}" -v h="${m[heat]}" -v r="${m[raw]}" 'BEGIN {
  printf "demo / raw: %.3fx (target >= 0.95x)\n", p / r
  printf "--verify / demo: %.3fx (target >= 0.8x)\n", v / p
  printf "--view heat / demo: %.3fx\n", h / p }'
awk -v w="$worst" 'BEGIN { printf "recorded vs outside frame rate: at most %.2f %% apart (limit 2 %%)\n", w * 100 }'
awk -v w="$worst" 'BEGIN { exit !(w <= 0.02) }' || { log "the recorded frame times disagree with the outside count"; exit 1; }
