#!/usr/bin/env bash
# bench/import/refusal.sh [BUILD_DIR]
#
# Times whole runs of import_file on model files whose headers declare far more
# records than the files hold (the OFF file of 3 535 235 358 vertices, one of
# 350 000 000, the broken PLY, STL and glTF files of tests/import/data/broken)
# and reports, per file, the wall time and the peak resident memory of the
# process (/usr/bin/time). Each must be refused (exit code 1 with the failure
# line) within 1 s and 100 MB, or the script ends with exit code 1.
# BUILD_DIR (default build/plain) must be built with
# -DGLFRAMEWORK_BUILD_BENCHMARKS=ON (the dev preset).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"

build=$(cd "${1:-$ROOT/build/plain}" && pwd)
tool=$build/bench/import/import_file
[ -x "$tool" ] || { log "missing $tool (build with -DGLFRAMEWORK_BUILD_BENCHMARKS=ON)"; exit 1; }
work=$(mktemp -d)
on_exit 'rm -rf "$work"'

printf 'OFF\n3535235358 6 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n' >"$work/billions.off"
printf 'OFF\n350000000 6 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n' >"$work/hundreds_of_millions.off"
broken=$ROOT/tests/import/data/broken
files=("$work/billions.off" "$work/hundreds_of_millions.off" "$broken/wrong_counts.ply"
  "$broken/wrong_counts.stl" "$broken/huge_accessor.glb" "$broken/huge_unbacked_accessor.gltf")

status=0
printf '| file | seconds | peak RSS (MB) | result |\n|---|---|---|---|\n'
for file in "${files[@]}"; do
  set +e
  /usr/bin/time -f '%e %M' -o "$work/time" "$tool" "$file" >"$work/out" 2>&1
  code=$?
  set -e
  # The last line: before it, time notes a non-zero exit status.
  read -r seconds kilobytes < <(tail -n 1 "$work/time")
  megabytes=$(awk -v k="$kilobytes" 'BEGIN { printf "%.1f", k / 1024 }')
  result=$(tr -d '\n' <"$work/out" | sed "s|$work/||; s|$broken/||")
  printf '| %s | %s | %s | %s |\n' "$(basename "$file")" "$seconds" "$megabytes" "$result"
  if [ "$code" -ne 1 ] || awk -v s="$seconds" -v m="$megabytes" 'BEGIN { exit !(s >= 1 || m >= 100) }'; then
    log "$(basename "$file"): not refused within 1 s and 100 MB (exit code $code)"
    status=1
  fi
done
exit "$status"
