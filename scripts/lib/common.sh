# Helpers shared by the scripts and the benchmark scripts. Source, do not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

log() { printf '%s\n' "$*" >&2; }

# llvmpipe's thread count changes its speed, not its results; every script
# runs it with the same one, so that runs are comparable.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# The demo's counter line ("%4d %4d %d %d"), as an extended regular expression.
COUNTER_LINE='^ *[0-9]+ +[0-9]+ [0-9]+ [0-9]+$'

# count_counter_lines FILE: how many counter lines FILE holds so far.
count_counter_lines() {
  local n
  n=$(grep -cE "$COUNTER_LINE" "$1" 2>/dev/null) || true
  echo "${n:-0}"
}

# on_exit COMMAND: runs COMMAND (given as one string) when the shell exits,
# before the ones added earlier. A script's own `trap ... EXIT` would replace
# these, for example the one that stops the virtual display.
EXIT_ACTIONS=()
run_exit_actions() {
  local i
  for ((i = ${#EXIT_ACTIONS[@]} - 1; i >= 0; i--)); do eval "${EXIT_ACTIONS[i]}"; done
}
on_exit() {
  EXIT_ACTIONS+=("$1")
  trap run_exit_actions EXIT
}

# ensure_packages PKG...: installs the Debian packages that are missing
# (with sudo when not root).
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  log "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config
  freeglut3-dev libglew-dev libgl-dev libgl1-mesa-dri libpng-dev libegl-dev libegl-mesa0 libcli11-dev
  nlohmann-json3-dev libimgui-dev libassimp-dev libstb-dev)
# apitrace: the test that counts the demo's buffer swaps, and the test that
# traces a headless run through EGL and replays it (eglretrace).
VIRTUAL_DISPLAY_PACKAGES=(xvfb xauth apitrace)
# The sanitize and fuzz stages: clang, its sanitizer run-times, and LLVM for
# llvm-symbolizer, without which every sanitized program that has a report to
# symbolize (LeakSanitizer matching its suppressions, at each exit) prints
# "WARNING: invalid path to external symbolizer!" on standard error, where the
# tests read the programs' own messages.
SANITIZE_PACKAGES=(clang libclang-rt-14-dev llvm)
# The format-check stage: clang-format pinned to 16, the first version that
# knows InsertBraces (.clang-format).
FORMAT_PACKAGES=(clang-format-16)
# The docs stage: Doxygen (Debian 12 has 1.9.4, the version docs/api/Doxyfile
# is written for).
DOCS_PACKAGES=(doxygen)
# The Windows stage (scripts/lib/windows.sh): the cross compiler, Wine, the
# tool that unpacks Debian source packages, and GoogleTest's sources.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 wine64 dpkg-dev libgtest-dev libgmock-dev)
# scripts/plot-run draws a recorded run with gnuplot (no X needed).
PLOT_PACKAGES=(gnuplot-nox)
# bench/tools/glsl-check.sh times glsl-check against glslangValidator.
GLSLANG_PACKAGES=(glslang-tools)

# start_virtual_display: starts Xvfb on a free display number, exports DISPLAY
# and arranges for the server to stop when the calling shell exits (on_exit).
start_virtual_display() {
  local fifo dir
  dir=$(mktemp -d)
  fifo="$dir/displayfd"
  mkfifo "$fifo"
  # -noreset: by default the server resets whenever its last client leaves,
  # as it does between two tests that run alone, and a program that connects
  # during that reset can be turned away ("failed to open display").
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local number
  read -r number <"$fifo"
  rm -rf "$dir"
  export DISPLAY=":$number"
  on_exit 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null'
}

# Jobs for builds and for CTest: every core, unless CMAKE_BUILD_PARALLEL_LEVEL
# or CTEST_PARALLEL_LEVEL (the variables CMake and CTest read themselves) say
# otherwise.
BUILD_JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
TEST_JOBS=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# build_preset PRESET [TARGET...]: configures with the preset of that name in
# CMakePresets.json (dev: build/plain, release, sanitize, fuzz, valgrind:
# build/PRESET, windows: build/windows/project), then rebuilds only what
# changed, of the given targets or of everything. Every build a script makes
# is one of these.
build_preset() {
  local preset=$1; shift
  local targets=()
  (($#)) && targets=(--target "$@")
  (cd "$ROOT" && cmake --preset "$preset" >&2 &&
    cmake --build --preset "$preset" --parallel "$BUILD_JOBS" "${targets[@]}" >&2)
}

# PLAIN_BUILD_PACKAGES: what the dev and sanitize presets need besides
# BUILD_PACKAGES (the test and benchmark libraries). The release preset needs
# BUILD_PACKAGES only.
PLAIN_BUILD_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libglm-dev libeigen3-dev)

# format_check: fails, naming each file and line, when clang-format-16 would
# change any C++ file of the tree (tracked, or new and not ignored).
format_check() {
  local files
  mapfile -t files < <(cd "$ROOT" && git ls-files --cached --others --exclude-standard \
    '*.cpp' '*.h' '*.cc' '*.hpp')
  (cd "$ROOT" && clang-format-16 --dry-run --Werror "${files[@]}")
}
