#!/usr/bin/env bash
# bench/app/headless.sh [BUILD_DIR] [RUNS] [FRAMES] [CHECKS]
#
# The headless back end measured from outside, as whole runs:
#  - frames per second of the demo with --headless (no X display at all)
#    against raw_egl_atomic_counters, the same per-frame work on a bare EGL
#    pbuffer (same quorvel.glsl, torus, reset, glFinish and read-back), and
#    against the demo on the X display (Xvfb);
#  - the seconds from launching each of the three to its first counter line;
#  - glsl-check on one file, headless and on the X display.
# The three programs run alternately, RUNS times each (default 3), FRAMES
# counter lines each (default 1500), the first tenth warm-up; then glsl-check
# alternately CHECKS times each way (default 20). Reports medians and ratios.
#
# Everything runs with the same LP_NUM_THREADS (default 2): on llvmpipe the
# thread count changes the speed a lot. Without a DISPLAY a virtual one (Xvfb)
# is started for the runs on the display. BUILD_DIR (default build/plain) must
# be built with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON (the dev preset).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$ROOT/scripts/lib/bench.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
runs=${2:-3}
frames=${3:-1500}
checks=${4:-20}
demo=$build/app/atomic_counters
raw=$build/bench/app/raw_egl_atomic_counters
check=$build/tools/glsl-check/glsl-check
for binary in "$demo" "$raw" "$check"; do
  [ -x "$binary" ] || { log "missing $binary (build with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || start_virtual_display

warmup=$((frames / 10))
work=$(mktemp -d)
on_exit 'rm -rf "$work"'
export BENCH_ERRORS=$work/errors

# check_ms ARGS...: milliseconds of one glsl-check run on the demo's shader file.
check_ms() {
  local t0=$EPOCHREALTIME
  (cd "$build/app" && "$@" quorvel.glsl >/dev/null 2>&1) || { log "glsl-check failed: $*"; exit 1; }
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

names=(headless raw display)
declare -A command=(
  [headless]="env -u DISPLAY $demo --headless"
  [raw]="env -u DISPLAY $raw"
  [display]="env -u GLFRAMEWORK_HEADLESS $demo"
)
declare -A fps=() startup=()
for ((i = 1; i <= runs; i++)); do
  report="run $i/$runs:"
  for name in "${names[@]}"; do
    # shellcheck disable=SC2086 # the command is words on purpose
    read -r f s < <(outside_fps "$build/app" "$frames" "$warmup" stop ${command[$name]}) ||
      { cat "$BENCH_ERRORS" >&2; exit 1; }
    [ -n "$f" ] || exit 1
    fps[$name]+="$f "
    startup[$name]+="$s "
    report+=" $name $f fps (first line $s s)"
  done
  log "$report"
done

declare -A ms=()
for ((i = 1; i <= checks; i++)); do
  ms[headless]+="$(check_ms env -u DISPLAY "$check") "
  ms[display]+="$(check_ms env -u GLFRAMEWORK_HEADLESS "$check") "
done

declare -A m=() st=() c=()
for name in "${names[@]}"; do
  m[$name]=$(printf '%s\n' ${fps[$name]} | median)
  st[$name]=$(printf '%s\n' ${startup[$name]} | median)
done
for name in headless display; do
  c[$name]=$(printf '%s\n' ${ms[$name]} | median)
done
echo "LP_NUM_THREADS=$LP_NUM_THREADS runs=$runs frames=$frames warm-up=$warmup checks=$checks (medians)"
printf '%-36s %10s %22s\n' program "frames/s" "start to first frame"
printf '%-36s %10s %20s s\n' "atomic_counters --headless" "${m[headless]}" "${st[headless]}" \
  "raw_egl_atomic_counters" "${m[raw]}" "${st[raw]}" \
  "atomic_counters on the display" "${m[display]}" "${st[display]}"
awk -v h="${m[headless]}" -v r="${m[raw]}" -v d="${m[display]}" \
  -v sh="${st[headless]}" -v sr="${st[raw]}" -v sd="${st[display]}" 'BEGIN {
  printf "frame rate, headless / raw EGL: %.3fx (target >= 0.97x)\n", h / r
  printf "frame rate, headless / on the display: %.3fx\n", h / d
  printf "start-up, headless / raw EGL: %.3fx (target <= 1.05x); on the display / raw EGL: %.3fx\n", sh / sr, sd / sr }'
printf 'glsl-check quorvel.glsl: %s ms headless, %s ms on the display\n' "${c[headless]}" "${c[display]}"
