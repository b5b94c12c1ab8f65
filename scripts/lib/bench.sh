# Helpers shared by the benchmark scripts in bench/. Source after common.sh,
# do not run.

# require_programs PROGRAM...: exits the script naming the first program that
# is not built (the dev preset builds them all).
require_programs() {
  local program
  for program in "$@"; do
    [ -x "$program" ] || { log "missing $program (build the dev preset: scripts/test plain)"; exit 1; }
  done
}

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# spread: "MIN MAX" of the numbers on standard input, one a line.
spread() {
  sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo, hi }'
}

# outside_fps DIR FRAMES WARMUP wait|stop PROGRAM ARGS...: runs PROGRAM from
# DIR until it has printed FRAMES counter lines, then waits for it to end by
# itself (wait: a program given --frames) or ends it (stop), and prints the
# frames per second between counter line WARMUP and the last one, by the
# arrival times of the lines, and the seconds from launching it to its first
# counter line. The program's standard error goes to $BENCH_ERRORS (default
# /dev/null). Fails, saying so, when the program fails or prints fewer lines.
outside_fps() {
  local dir=$1 frames=$2 warmup=$3 how=$4 fifo n=0 line launched first="" start="" end="" pid
  shift 4
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  launched=$EPOCHREALTIME
  (cd "$dir" && exec "$@" >"$fifo" 2>"${BENCH_ERRORS:-/dev/null}") &
  pid=$!
  while IFS= read -r line; do
    [[ $line =~ $COUNTER_LINE ]] || continue
    n=$((n + 1))
    ((n == 1)) && first=$EPOCHREALTIME
    ((n == warmup)) && start=$EPOCHREALTIME
    if ((n == frames)); then end=$EPOCHREALTIME; break; fi
  done <"$fifo"
  rm -f "$fifo"
  [ "$how" = wait ] || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || [ "$how" = stop ] || { log "$* failed"; return 1; }
  [ -n "$end" ] || { log "$* printed only $n counter lines"; return 1; }
  awk -v n="$((frames - warmup))" -v a="$start" -v b="$end" -v l="$launched" -v f="$first" \
    'BEGIN { printf "%.2f %.3f\n", n / (b - a), f - l }'
}

# instructions [--own-display] DIR PROGRAM ARGS...: the instructions
# callgrind counts for one whole run of PROGRAM from DIR (all threads), with
# Mesa's shader cache off so that every run compiles the same. PROGRAM may be
# env with settings before the program it runs: callgrind follows it into
# that program and the last count is the program's. --own-display runs it on
# a virtual display of its own (xvfb-run), for runs side by side.
instructions() {
  local wrap=() dir out
  if [ "$1" = --own-display ]; then
    wrap=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
    shift
  fi
  dir=$1
  shift
  out=$(mktemp)
  (cd "$dir" && MESA_SHADER_CACHE_DISABLE=true "${wrap[@]}" valgrind --tool=callgrind \
    --trace-children=yes --callgrind-out-file=/dev/null "$@" >/dev/null 2>"$out") ||
    { log "callgrind of $* failed"; cat "$out" >&2; rm -f "$out"; return 1; }
  awk '/ I *refs:/ { gsub(",", "", $NF); count = $NF } END { print count }' "$out"
  rm -f "$out"
}
