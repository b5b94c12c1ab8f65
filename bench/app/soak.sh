#!/usr/bin/env bash
# bench/app/soak.sh DEMO_BINARY [FRAMES]
#
# Runs the demo for FRAMES frames (default 20000) and fails unless
#  - every line after the shader log is a well-formed counter line,
#  - no OpenGL error was raised: Mesa reports each error it raises on standard
#    error when MESA_DEBUG is set ("Mesa: User error: ..."), so the demo needs
#    no hook of its own,
#  - resident memory (VmRSS) stays steady after warm-up: it grows by less
#    than 1 MB between the first tenth of the frames and the end
#    (SOAK_CHECK_MEMORY=0 skips this, for sanitizer builds).
# Without a DISPLAY the demo runs on the headless back end (no X server).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$ROOT/scripts/lib/bench.sh"

demo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
total=${2:-20000}
warmup=$((total / 10))
limit_kb=1024
[ -n "${DISPLAY:-}" ] || export GLFRAMEWORK_HEADLESS=1
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

work=$(mktemp -d)
out=$work/stdout err=$work/stderr
frames() { grep -cE "$COUNTER_LINE" "$out" 2>/dev/null || true; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

: >"$out"
# The demo reads quorvel.glsl from its own folder, where the build copies it.
(cd "$(dirname "$demo")" && MESA_DEBUG=1 exec "$demo" >"$out" 2>"$err") &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

baseline=0 peak=0 n=0
while n=$(frames); [ "$n" -lt "$total" ]; do
  kill -0 "$pid" 2>/dev/null || { log "soak: the demo ended after $n frames"; cat "$err" >&2; exit 1; }
  if [ "$n" -ge "$warmup" ]; then
    rss=$(rss_kb "$pid")
    [ "$baseline" -gt 0 ] || baseline=$rss
    [ "$rss" -le "$peak" ] || peak=$rss
  fi
  sleep 0.2
done
rss=$(rss_kb "$pid")
[ "$rss" -le "$peak" ] || peak=$rss
kill "$pid"; wait "$pid" 2>/dev/null || true

status=0
# After "Shader loaded:" and the log (up to "Link successfull"), only frames.
bad=$(awk '/^Link successfull$/ { body = 1; next } body' "$out" | grep -cvE "$COUNTER_LINE" || true)
if [ "$bad" -gt 1 ]; then # the last line may be cut off by the kill
  log "soak: $bad malformed counter lines, for example:"
  awk '/^Link successfull$/ { body = 1; next } body' "$out" | grep -vE "$COUNTER_LINE" | head -3 >&2
  status=1
fi
if grep -q 'Mesa: User error' "$err"; then
  log "soak: OpenGL errors were raised:"; grep 'Mesa: User error' "$err" | sort | uniq -c | head >&2
  status=1
fi
growth=$((peak - baseline))
log "soak: $n frames; VmRSS after warm-up ${baseline} kB, peak ${peak} kB, growth ${growth} kB (limit ${limit_kb} kB)"
if [ "${SOAK_CHECK_MEMORY:-1}" != 0 ] && [ "$growth" -ge "$limit_kb" ]; then log "soak: resident memory grew"; status=1; fi
[ "$status" -eq 0 ] && log "soak: passed"
exit "$status"
