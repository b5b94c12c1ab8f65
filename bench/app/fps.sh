#!/usr/bin/env bash
# bench/app/fps.sh [BUILD_DIR] [RUNS] [FRAMES] [COUNTS]
#
# What the framework and the demo's instruments cost, two ways:
#
# 1. Frame rates, in one alternated run: the demo plain, --headless,
#    --overlay, --verify, --view heat and --screenshot, and the raw programs
#    doing the plain demo's per-frame work without the framework
#    (raw_atomic_counters on the X display, raw_egl_atomic_counters on a bare
#    EGL pbuffer), one after the other, RUNS rounds (default 3), FRAMES
#    counter lines each (default 1500, the first tenth warm-up), timed from
#    outside by the arrival of the lines. A ratio's spread is that of its
#    per-round ratios: on a shared machine single runs vary by +-25 %.
# 2. Instructions a frame, which repeat closely: callgrind counts whole runs
#    of --frames 20 and --frames 60 on the frame clock (--fixed-step 0.01),
#    and (I60 - I20) / 40 is one frame, start-up left out. Every program above
#    on both back ends (the raw ones on their own), COUNTS times each
#    (default 2), CALLGRIND_JOBS at once (default 6), each run on the display
#    on a virtual display of its own.
#
# Prints the tables and writes them into bench/app/README.md, between its
# "fps.sh results" marks. Everything runs with the same LP_NUM_THREADS
# (default 2): on llvmpipe the thread count changes the speed a lot. Without
# a DISPLAY a virtual one (Xvfb) is started. BUILD_DIR (default build/plain)
# must be built with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON (the dev preset).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$ROOT/scripts/lib/bench.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
runs=${2:-3}
frames=${3:-1500}
counts=${4:-2}
jobs=${CALLGRIND_JOBS:-6}
demo=$build/app/atomic_counters
raw=$build/bench/app/raw_atomic_counters
raw_egl=$build/bench/app/raw_egl_atomic_counters
for binary in "$demo" "$raw" "$raw_egl"; do
  [ -x "$binary" ] || { log "missing $binary (build with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || start_virtual_display
work=$(mktemp -d)
on_exit 'rm -rf "$work"'
export BENCH_ERRORS=$work/errors

# Each program as words: the back end chosen through the environment.
toolkit="env -u GLFRAMEWORK_HEADLESS"
headless="env -u DISPLAY GLFRAMEWORK_HEADLESS=1"
declare -A command=(
  [plain]="$toolkit $demo"
  [overlay]="$toolkit $demo --overlay"
  [verify]="$toolkit $demo --verify"
  [heat]="$toolkit $demo --view heat"
  [screenshot]="$toolkit $demo --screenshot $work/shot.png"
  [raw]="$toolkit $raw"
  [headless]="$headless $demo --headless"
  [headless_overlay]="$headless $demo --headless --overlay"
  [headless_verify]="$headless $demo --headless --verify"
  [headless_heat]="$headless $demo --headless --view heat"
  [headless_screenshot]="$headless $demo --headless --screenshot $work/shot-headless.png"
  [raw_egl]="$headless $raw_egl"
)
timed=(plain headless overlay verify heat screenshot raw raw_egl)
counted=(plain overlay verify heat screenshot raw
  headless headless_overlay headless_verify headless_heat headless_screenshot raw_egl)
# Each ratio: "what, against what (the one to reach), its goal".
ratios=(
  "headless raw_egl 0.99" "plain raw 0.95" "screenshot plain 0.98" "overlay plain 0.97"
  "verify plain -" "heat plain 0.68"
  "headless_screenshot headless 0.98" "headless_overlay headless 0.97"
  "headless_verify headless -" "headless_heat headless 0.68"
)

# 1. Frame rates, the programs alternated round by round.
warmup=$((frames / 10))
declare -A fps=() startup=()
for ((i = 1; i <= runs; i++)); do
  report="round $i/$runs:"
  for name in "${timed[@]}"; do
    # shellcheck disable=SC2086 # the command is words on purpose
    read -r f s < <(outside_fps "$build/app" "$frames" "$warmup" wait ${command[$name]} \
      --frames "$frames") || { cat "$BENCH_ERRORS" >&2; exit 1; }
    fps[$name]+="$f "
    startup[$name]+="$s "
    report+=" $name $f"
  done
  log "$report (frames/s)"
done

# 2. Instructions, CALLGRIND_JOBS runs at once. Each run on the display gets
# a virtual display of its own (xvfb-run): windows of parallel runs on one
# display would cover each other, and a toolkit that skips a covered window's
# frames (the raw program's does) spins its idle loop meanwhile.
count() { # NAME FRAMES ROUND
  local own=(--own-display)
  [[ $1 == headless* || $1 == raw_egl ]] && own=()
  # shellcheck disable=SC2086 # the command is words on purpose
  instructions "${own[@]}" "$build/app" ${command[$1]} --frames "$2" --fixed-step 0.01 \
    >"$work/count-$1-$2-$3"
}
# The script's own jobs include the virtual display, so only the counts are
# waited for.
pids=()
running() {
  local n=0 pid
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done
  echo "$n"
}
for ((c = 1; c <= counts; c++)); do
  for name in "${counted[@]}"; do
    for n in 20 60; do
      while (($(running) >= jobs)); do sleep 1; done
      count "$name" "$n" "$c" &
      pids+=($!)
    done
  done
done
wait "${pids[@]}"
declare -A perFrame=()
for ((c = 1; c <= counts; c++)); do
  for name in "${counted[@]}"; do
    for n in 20 60; do
      [ -s "$work/count-$name-$n-$c" ] || { log "no instruction count for $name, $n frames"; exit 1; }
    done
    perFrame[$name]+="$(awk -v a="$(cat "$work/count-$name-20-$c")" -v b="$(cat "$work/count-$name-60-$c")" \
      'BEGIN { printf "%.0f", (b - a) / 40 }') "
  done
done

# "MEDIAN (MIN-MAX)" of the words of $1, with printf format $2.
summary() {
  local m lo hi
  m=$(printf '%s\n' $1 | median)
  read -r lo hi < <(printf '%s\n' $1 | spread)
  awk -v m="$m" -v lo="$lo" -v hi="$hi" -v f="$2" 'BEGIN { printf f " (" f "-" f ")", m, lo, hi }'
}
# The per-round ratios of frame rates $1 / $2 (the same round's runs), as words.
round_ratios() {
  paste -d' ' <(printf '%s\n' ${fps[$1]}) <(printf '%s\n' ${fps[$2]}) | awk '{ printf "%.4f ", $1 / $2 }'
}
# The per-count instruction ratios: fewer instructions a frame is faster, so $2 / $1.
count_ratios() {
  paste -d' ' <(printf '%s\n' ${perFrame[$1]}) <(printf '%s\n' ${perFrame[$2]}) | awk '{ printf "%.4f ", $2 / $1 }'
}

results=$work/results.md
{
  echo "Measured $(date -u +%Y-%m-%d) by \`bench/app/fps.sh build/plain $runs $frames $counts\`:"
  echo "LP_NUM_THREADS=$LP_NUM_THREADS, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end,"
  echo "$(nproc) cores shared with other work; medians with the range (min-max) of the rounds."
  echo
  echo "| program | frames/s | start to first frame (s) | instructions a frame (M) |"
  echo "|---|---|---|---|"
  for name in "${counted[@]}"; do
    if [ -n "${fps[$name]:-}" ]; then
      f=$(summary "${fps[$name]}" "%.1f")
      s=$(summary "${startup[$name]}" "%.3f")
    else
      f="" s=""
    fi
    m=""
    [ -n "${perFrame[$name]:-}" ] &&
      m=$(summary "$(printf '%s\n' ${perFrame[$name]} | awk '{ printf "%.3f ", $1 / 1e6 }')" "%.3f")
    label=$(echo "${command[$name]}" |
      sed -E "s#^env -u [A-Z_]+( GLFRAMEWORK_HEADLESS=1)? ##; s#$build/[a-z/]*/##g; s#$work/##g")
    echo "| \`$label\` | $f | $s | $m |"
  done
  echo
  echo "| ratio | frame rate | instructions | goal |"
  echo "|---|---|---|---|"
  for entry in "${ratios[@]}"; do
    read -r a b goal <<<"$entry"
    r=""
    [ -n "${fps[$a]:-}" ] && [ -n "${fps[$b]:-}" ] && r=$(summary "$(round_ratios "$a" "$b")" "%.3f")
    ri=""
    [ -n "${perFrame[$a]:-}" ] && ri=$(summary "$(count_ratios "$a" "$b")" "%.3f")
    echo "| $a / $b | $r | $ri | ${goal/-/} |"
  done
} >"$results"
cat "$results"

readme=$ROOT/bench/app/README.md
begin='<!-- fps.sh results: written by bench/app/fps.sh -->'
end='<!-- end of fps.sh results -->'
if grep -qF "$begin" "$readme"; then
  awk -v b="$begin" -v e="$end" -v f="$results" '
    $0 == b { print; while ((getline line < f) > 0) print line; skip = 1; next }
    $0 == e { skip = 0 }
    !skip' "$readme" >"$work/README.md"
  cp "$work/README.md" "$readme"
  log "wrote the results into $readme"
else
  log "no marks in $readme: the results are not written there"
fi
