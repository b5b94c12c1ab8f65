# Helpers of the benchmark scripts that time whole runs (bench/app). Source
# after common.sh, do not run.

# require_programs PROGRAM...: exits the script naming the first program that
# is not built (the dev preset builds them all).
require_programs() {
  local program
  for program in "$@"; do
    [ -x "$program" ] || { log "missing $program (build the dev preset: scripts/test plain)"; exit 1; }
  done
}

# median: the median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# outside_fps wait|stop DIR FRAMES WARMUP PROGRAM ARGS...: runs PROGRAM in DIR
# until it has printed FRAMES counter lines, then waits for it to end by
# itself (wait: a program that stops after FRAMES and writes its files as it
# ends; it must succeed) or ends it (stop), and prints the frames per second
# between counter line WARMUP and the last one, by the arrival times of the
# lines, and the seconds from launching it to its first counter line. Exits
# the script with 1 when the program printed fewer lines or failed.
outside_fps() {
  local how=$1 dir=$2 frames=$3 warmup=$4
  shift 4
  local work n=0 line launched first="" start="" end="" pid status=0
  work=$(mktemp -d)
  mkfifo "$work/lines"
  launched=$EPOCHREALTIME
  (cd "$dir" && exec "$@" >"$work/lines" 2>"$work/errors") &
  pid=$!
  while IFS= read -r line; do
    [[ $line =~ $COUNTER_LINE ]] || continue
    n=$((n + 1))
    ((n == 1)) && first=$EPOCHREALTIME
    ((n == warmup)) && start=$EPOCHREALTIME
    if ((n == frames)); then end=$EPOCHREALTIME; break; fi
  done <"$work/lines"
  [ "$how" = wait ] || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || [ "$how" = stop ] || { log "$* failed"; status=1; }
  [ -n "$end" ] || { log "$* printed only $n counter lines"; status=1; }
  if [ "$status" -ne 0 ]; then
    cat "$work/errors" >&2
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
  awk -v n="$((frames - warmup))" -v a="$start" -v b="$end" -v l="$launched" -v f="$first" \
    'BEGIN { printf "%.2f %.3f\n", n / (b - a), f - l }'
}
