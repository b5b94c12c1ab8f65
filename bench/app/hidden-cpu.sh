#!/usr/bin/env bash
# bench/app/hidden-cpu.sh [DEMO] [SECONDS]
#
# The demo's CPU use while its window is shown, while it is unmapped (what a
# minimised window is to the X server) and once it is mapped again. For each
# phase of SECONDS (default 5): the process's CPU time over that wall time
# (100% = one core busy, from /proc/PID/stat) and the counter lines printed.
# Unmapped, the demo should use next to no CPU and print nothing; mapped
# again, it draws as before.
#
# DEMO defaults to build/plain/app/atomic_counters. Without a DISPLAY a
# virtual one (Xvfb) is started; LP_NUM_THREADS defaults to 2.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$ROOT/scripts/lib/bench.sh"

demo=$(realpath "${1:-$ROOT/build/plain/app/atomic_counters}")
seconds=${2:-5}
[ -x "$demo" ] || { log "missing $demo"; exit 1; }
[ -n "${DISPLAY:-}" ] || start_virtual_display
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

frames() { grep -cE "$COUNTER_LINE" "$out" || true; }
# utime + stime of the process in clock ticks (fields 14 and 15 of stat; the
# command name in field 2 has no spaces here).
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)

out=$(mktemp)
(cd "$(dirname "$demo")" && exec "$demo" >"$out") &
pid=$!
on_exit 'kill "$pid" 2>/dev/null || true; rm -f "$out"'
until [ "$(frames)" -gt 0 ]; do sleep 0.05; done
window=$(xdotool search --sync --onlyvisible --name '^ARB_shader_atomic_counters$' | head -1)

# phase NAME: CPU share and frames over the next SECONDS.
phase() {
  local t0 f0 c0 t1 f1 c1
  t0=$(date +%s.%N); f0=$(frames); c0=$(ticks)
  sleep "$seconds"
  t1=$(date +%s.%N); f1=$(frames); c1=$(ticks)
  awk -v n="$1" -v c="$((c1 - c0))" -v hz="$hz" -v a="$t0" -v b="$t1" -v f="$((f1 - f0))" \
    'BEGIN { printf "%-10s CPU %6.1f %%   frames %6d\n", n, 100 * c / hz / (b - a), f }'
}

echo "LP_NUM_THREADS=$LP_NUM_THREADS, $seconds s per phase"
phase shown
xdotool windowunmap --sync "$window"
phase unmapped
xdotool windowmap --sync "$window"
phase mapped
