#!/usr/bin/env bash
# bench/tools/glsl-check.sh [BUILD_DIR] [ROUNDS]
#
# glsl-check against glslangValidator (Debian glslang-tools), both timed as
# whole runs from outside, on a corpus of 1,000 small plain stage files made
# here (500 .vert, 500 .frag, each a little different):
#   one    one file, one run (the median of 20 runs per round)
#   batch  the 1,000 files given to one run
#   each   1,000 runs of one file each, one after the other
# and, for where glsl-check's time goes (all derived from whole runs):
#   start  glsl-check --version: process start and loading, no context
#   link   the same 1,000 stages as 500 composite files (vertex + fragment),
#          built into programs, against those files with --compile-only
# The two tools run alternately, ROUNDS times each (default 3); medians and
# the ratios glsl-check / glslangValidator are printed.
#
# Runs with no X display (the headless back end, as in CI) unless
# BENCH_DISPLAY=1 keeps DISPLAY. LP_NUM_THREADS is left as it is set:
# glsl-check makes it 0 when it is not set, since it draws nothing.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$ROOT/scripts/lib/bench.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
rounds=${2:-3}
check=$build/tools/glsl-check/glsl-check
[ -x "$check" ] || { log "missing $check (build it first)"; exit 1; }
ensure_packages "${GLSLANG_PACKAGES[@]}"
[ "${BENCH_DISPLAY:-0}" = 1 ] || unset DISPLAY

corpus=$(mktemp -d)
on_exit 'rm -rf "$corpus"'
for ((i = 0; i < 500; i++)); do
  cat >"$corpus/s$i.vert" <<GLSL
#version 420 core
layout(location = 0) in vec3 position;
uniform mat4 mvp;
out vec3 colour;
void main() {
    colour = vec3(float($i) / 500.0, position.yz);
    gl_Position = mvp * vec4(position, 1.0);
}
GLSL
  cat >"$corpus/s$i.frag" <<GLSL
#version 420 core
in vec3 colour;
out vec4 fragColour;
uniform float gain;
void main() {
    fragColour = vec4(colour * gain * float($i), 1.0);
}
GLSL
  { echo "--vertex"; cat "$corpus/s$i.vert"; echo "--fragment"; cat "$corpus/s$i.frag"; } \
    >"$corpus/p$i.glsl"
done
files=("$corpus"/s*.vert "$corpus"/s*.frag)
composites=("$corpus"/p*.glsl)

# seconds COMMAND...: the wall time of one run; fails when it fails.
seconds() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { log "failed: $*"; exit 1; }
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}

# one TOOL...: the median of 20 single-file runs.
one() { for ((k = 0; k < 20; k++)); do seconds "$@" "${files[0]}"; done | median; }
# each TOOL...: 1,000 runs, one file each.
each() {
  local t0=$EPOCHREALTIME f
  for f in "${files[@]}"; do "$@" "$f" >/dev/null 2>&1 || { log "failed: $* $f"; exit 1; }; done
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}

declare -A t=()
for ((r = 1; r <= rounds; r++)); do
  t[one_ours]+="$(one "$check" --quiet) "
  t[one_ref]+="$(one glslangValidator) "
  t[batch_ours]+="$(seconds "$check" --quiet "${files[@]}") "
  t[batch_ref]+="$(seconds glslangValidator "${files[@]}") "
  t[each_ours]+="$(each "$check" --quiet) "
  t[each_ref]+="$(each glslangValidator) "
  t[start]+="$(for ((k = 0; k < 20; k++)); do seconds "$check" --version; done | median) "
  t[programs]+="$(seconds "$check" --quiet "${composites[@]}") "
  t[sections]+="$(seconds "$check" --quiet -c "${composites[@]}") "
  log "round $r/$rounds done"
done
declare -A m=()
for key in "${!t[@]}"; do
  # shellcheck disable=SC2086 # a list of numbers
  m[$key]=$(printf '%s\n' ${t[$key]} | median)
done

echo "LP_NUM_THREADS=${LP_NUM_THREADS:-unset}, DISPLAY=${DISPLAY:-unset}, $rounds rounds, medians in seconds"
printf '%-34s %12s %16s %8s\n' case glsl-check glslangValidator ratio
for c in one batch each; do
  case $c in
    one) label="one file, one run" ;;
    batch) label="1,000 files in one run" ;;
    each) label="1,000 runs of one file each" ;;
  esac
  awk -v l="$label" -v a="${m[${c}_ours]}" -v b="${m[${c}_ref]}" \
    'BEGIN { printf "%-34s %12.4f %16.4f %7.2fx\n", l, a, b, a / b }'
done
awk -v start="${m[start]}" -v one="${m[one_ours]}" -v batch="${m[batch_ours]}" \
  -v programs="${m[programs]}" -v sections="${m[sections]}" 'BEGIN {
  compile = (batch - one) / 999
  printf "glsl-check on the 500 composite files: %.4f s built into programs, %.4f s with -c\n", programs, sections
  printf "glsl-check, where the time goes:\n"
  printf "  process start and loading (--version)               %8.4f s\n", start
  printf "  context creation (one file - start - one compile)  %8.4f s\n", one - start - compile
  printf "  compile, per stage file ((batch - one) / 999)       %8.6f s\n", compile
  printf "  link, per two-stage program ((built - -c) / 500)    %8.6f s\n", (programs - sections) / 500
}'
