#!/usr/bin/env bash
# The demo's Windows build under Wine against its Linux build, on the same
# display and driver:
#   - it prints "Shader loaded:", with Windows line ends (CR-LF);
#   - its first counter line equals the Linux build's first counter line;
#   - q, typed into its window with xdotool, ends it with exit code 0.
#
#   demo-under-wine.sh WINE WINDOWS_DEMO LINUX_DEMO SHADER_FILE
# Needs DISPLAY, and WINEPREFIX and WINEPATH as scripts/test windows sets them.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
wine=$1 windowsDemo=$2 linuxDemo=$3 shader=$4
title=ARB_shader_atomic_counters
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# counterLine FILE: the first counter line of FILE (a CR before its end
# removed), waiting up to 60 seconds for it.
counterLine() {
  local line
  for _ in $(seq 600); do
    line=$(tr -d '\r' <"$1" | grep -m1 -E "$COUNTER_LINE") && { echo "$line"; return 0; }
    sleep 0.1
  done
  return 1
}

# Each build runs in a folder of its own holding quorvel.glsl.
mkdir "$work/linux" "$work/windows"
cp "$shader" "$work/linux/" && cp "$shader" "$work/windows/" || fail "cannot copy $shader"

# pose LINE: counters 0 and 1, which depend only on the torus's pose.
pose() { echo "${1% * *}"; }

# Counters 2 and 3 follow the light. The toolkit may run one idle step (which
# moves the light by the clock) before the first frame or not, in either
# build, so a run whose light columns differ is tried again, up to 3 times; the
# pose columns must agree every time.
for attempt in 1 2 3; do
  (cd "$work/linux" && exec "$linuxDemo") >"$work/linux.out" 2>/dev/null &
  linux=$!
  pids+=($linux)
  linuxFirst=$(counterLine "$work/linux.out") || fail "the Linux demo printed no counter line"
  kill "$linux" 2>/dev/null; wait "$linux" 2>/dev/null

  (cd "$work/windows" && exec "$wine" "$windowsDemo") >"$work/windows.out" 2>"$work/windows.err" &
  windows=$!
  pids+=($windows)
  windowsFirst=$(counterLine "$work/windows.out") ||
    fail "the Windows demo printed no counter line; it printed:
$(cat "$work/windows.out" "$work/windows.err")"

  head -c 16 "$work/windows.out" | cmp -s - <(printf 'Shader loaded:\r\n') ||
    fail "the Windows demo's first line is not \"Shader loaded:\" with CR-LF: $(head -c 40 "$work/windows.out" | od -c | head -2)"
  [ "$(pose "$windowsFirst")" = "$(pose "$linuxFirst")" ] ||
    fail "first counter lines differ in the pose counters: Windows '$windowsFirst', Linux '$linuxFirst'"
  [ "$windowsFirst" = "$linuxFirst" ] && break
  echo "attempt $attempt: the light counters differ: Windows '$windowsFirst', Linux '$linuxFirst'"
  [ "$attempt" -lt 3 ] || fail "first counter lines differed in 3 attempts"
  kill "$windows" 2>/dev/null; wait "$windows" 2>/dev/null
done
echo "first counter line of both builds: '$windowsFirst'"

window=$(xdotool search --name "^$title\$" | head -n 1)
[ -n "$window" ] || fail "no window titled $title"
xdotool key --window "$window" q || fail "xdotool could not type into the window"
for _ in $(seq 200); do
  kill -0 "$windows" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$windows" 2>/dev/null && fail "the Windows demo still runs 20 seconds after q"
wait "$windows"
code=$?
[ "$code" -eq 0 ] || fail "the Windows demo ended with exit code $code after q"
echo "q ended the Windows demo with exit code 0"
