#!/bin/bash
# With --frames N the demo prints N counter lines and swaps N times: the run
# ends after the last frame is shown, not before its swap. The swaps are
# counted in an apitrace of the run on the X display, so without a display the
# test is skipped (code 77); DemoApitraceTest counts the headless run's swaps.
#
#   last-frame-shown.sh ATOMIC_COUNTERS APITRACE
set -eu
demo=$1
apitrace=$2
if [ -z "${DISPLAY:-}" ]; then
  echo "needs an X display: the swaps are GLX calls"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The demo reads its shader file from the working directory.
(cd "$(dirname "$demo")" &&
  env -u GLFRAMEWORK_HEADLESS "$apitrace" trace -o "$dir/run.trace" "./$(basename "$demo")" \
    --frames 3 >"$dir/output" 2>"$dir/errors")
lines=$(grep -cE '^ *[0-9]+ +[0-9]+ [0-9]+ [0-9]+$' "$dir/output" || true)
swaps=$("$apitrace" dump "$dir/run.trace" 2>/dev/null | grep -c 'SwapBuffers(' || true)
echo "counter lines $lines, buffer swaps $swaps"
[ "$lines" -eq 3 ] && [ "$swaps" -eq 3 ]
