# The Windows stage of scripts/test: the project cross-compiled with mingw-w64
# and run under Wine on the virtual display. Source after common.sh.
#
# Everything lives in build/windows:
#   apt/      a private APT source list, state and cache (the machine's own APT
#             configuration is neither read for sources nor changed)
#   src/      the Debian source packages of freeglut and GLEW
#   deps/     freeglut, GLEW and GoogleTest built for Windows, once (the cache)
#   prefix/   the Wine prefix
#   project/  the project's own build (preset windows)
#   test-figures.txt  what the last run of the tests under Wine counted
# The packages it needs are WINDOWS_PACKAGES (common.sh).

WINDOWS_DIR="$ROOT/build/windows"
WINDOWS_DEPS="$WINDOWS_DIR/deps"
WINDOWS_TOOLCHAIN="$ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
# Debian's wine64 installs its programs outside PATH.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64

# The apt-get options that confine it to build/windows/apt.
windows_apt_options() {
  local apt="$WINDOWS_DIR/apt"
  printf '%s\n' -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts" \
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Dir::State::status=/dev/null" \
    -o "APT::Sandbox::User=root"
}

# windows_fetch_sources: the freeglut and GLEW source packages, unpacked in
# build/windows/src, from deb-src entries for the same archives and suites the
# machine installs its binary packages from.
windows_fetch_sources() {
  local apt="$WINDOWS_DIR/apt" src="$WINDOWS_DIR/src"
  if compgen -G "$src/freeglut-*/CMakeLists.txt" >/dev/null && compgen -G "$src/glew-*/build/cmake" >/dev/null; then
    return 0
  fi
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$src"
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    sort -u | awk '$3 == "main" {
      print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $1 " " $2 " main" }' \
    >"$apt/sources.list"
  if [ ! -s "$apt/sources.list" ]; then
    log "no Debian archive found in the APT configuration to fetch freeglut and GLEW sources from"
    return 1
  fi
  local options
  mapfile -t options < <(windows_apt_options)
  log "Fetching the freeglut and GLEW source packages (private APT lists in $apt)"
  apt-get "${options[@]}" -qq update >&2
  (cd "$src" && apt-get "${options[@]}" -qq source freeglut glew >&2)
}

# windows_cmake_build NAME SOURCE [options...]: configures, builds and installs
# one dependency into build/windows/deps.
windows_cmake_build() {
  local name=$1 source=$2; shift 2
  local dir="$WINDOWS_DIR/deps-build/$name"
  cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$WINDOWS_DEPS" "$@" >"$dir.log" 2>&1 &&
    cmake --build "$dir" --parallel "$BUILD_JOBS" >>"$dir.log" 2>&1 &&
    cmake --install "$dir" >>"$dir.log" 2>&1 || { log "building $name for Windows failed; see $dir.log"; return 1; }
}

# windows_build_dependencies: freeglut (with GL/glut.h, as FindGLUT expects
# it) and GLEW as DLLs, GoogleTest (from the
# sources libgtest-dev ships) as static libraries, all for Windows, built once.
windows_build_dependencies() {
  if [ -f "$WINDOWS_DEPS/.complete" ]; then
    log "freeglut, GLEW and GoogleTest for Windows: cached in $WINDOWS_DEPS"
    return 0
  fi
  windows_fetch_sources || return 1
  mkdir -p "$WINDOWS_DIR/deps-build"
  log "Building freeglut, GLEW and GoogleTest for Windows into $WINDOWS_DEPS"
  local freeglut glew
  freeglut=$(compgen -G "$WINDOWS_DIR/src/freeglut-*/CMakeLists.txt" | head -1)
  glew=$(compgen -G "$WINDOWS_DIR/src/glew-*/build/cmake" | head -1)
  windows_cmake_build freeglut "$(dirname "$freeglut")" -DFREEGLUT_BUILD_DEMOS=OFF \
    -DFREEGLUT_BUILD_STATIC_LIBS=OFF -DFREEGLUT_BUILD_SHARED_LIBS=ON -DFREEGLUT_REPLACE_GLUT=ON || return 1
  windows_cmake_build glew "$glew" -DBUILD_UTILS=OFF || return 1
  windows_cmake_build googletest /usr/src/googletest -Dgtest_force_shared_crt=ON || return 1
  touch "$WINDOWS_DEPS/.complete"
}

# windows_header_only_dependencies: CLI11 and nlohmann-json are header-only,
# so the Debian packages' headers and relocatable CMake packages serve Windows
# too; they are copied into build/windows/deps because the toolchain looks
# nowhere else.
windows_header_only_dependencies() {
  mkdir -p "$WINDOWS_DEPS/include" "$WINDOWS_DEPS/share/cmake"
  cp -r /usr/include/CLI /usr/include/nlohmann "$WINDOWS_DEPS/include/" &&
    cp -r /usr/share/cmake/CLI11 /usr/share/cmake/nlohmann_json "$WINDOWS_DEPS/share/cmake/"
}

# windows_start_wine: the environment every Windows program of the stage runs
# in (its own Wine prefix, quiet, the dependency DLLs on the search path), the
# prefix created on first use, and one Wine server kept for the whole stage so
# that each test program does not start its own. A server started here stops
# when the calling shell exits (on_exit); one that ran already is left alone.
windows_start_wine() {
  export WINEPREFIX="$WINDOWS_DIR/prefix" WINEDEBUG=-all
  # No Mono or Gecko: nothing here needs them, and there is no network to fetch them.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local deps=${WINDOWS_DEPS//\//\\}
  export WINEPATH="Z:$deps\\bin"
  mkdir -p "$WINEPREFIX"
  # Fails only when a server for this prefix runs already, which is as good.
  if "$WINESERVER" -p 2>/dev/null; then
    on_exit '"$WINESERVER" -k 2>/dev/null || true'
  fi
  [ -f "$WINEPREFIX/system.reg" ] || log "Creating the Wine prefix $WINEPREFIX (once)"
  # Starts Wine's own services now, with no pipe of ours open: started by the
  # first test instead, they would hold its output pipe open, and CTest would
  # wait for the end of that output until its timeout.
  "$WINE" wineboot --init >/dev/null 2>&1 </dev/null || { log "wineboot failed"; return 1; }
}

# windows_run_tests: every test of the Windows build (preset windows) through
# CTest, which starts each program with Wine (the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR), then what ran and what was left out, and
# why. The same figures go to build/windows/test-figures.txt, for whoever
# quotes them.
windows_run_tests() {
  local dir="$WINDOWS_DIR/project" status=0
  (cd "$ROOT" && ctest --preset windows --parallel "$TEST_JOBS" --timeout 600) | tee "$dir/ctest.log" >&2 ||
    status=1
  local summary leftOut
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$dir/ctest.log" || echo "no test ran")
  # grep -c prints 0 and fails when no line is left out.
  leftOut=$(grep -c . "$dir/tests-left-out.txt" 2>/dev/null) || true
  leftOut=${leftOut:-0}
  log "Windows tests under Wine: $summary"
  if grep -q '(Skipped)$' "$dir/ctest.log"; then
    log "Skipped when they ran (the test says why):"
    grep '(Skipped)$' "$dir/ctest.log" | sort -u | sed 's/^[[:space:]]*[0-9]* - /  - /' >&2
  fi
  log "Left out of the Windows build: $leftOut (each is a test program unless it names its tests)"
  [ "$leftOut" -eq 0 ] || sed 's/^/  - /' "$dir/tests-left-out.txt" >&2
  local skipped
  skipped=$(grep '(Skipped)$' "$dir/ctest.log" | sort -u | grep -c .) || true
  printf 'Windows tests under Wine: %s\nskipped when they ran: %s\nleft out of the Windows build: %s\n' \
    "$summary" "${skipped:-0}" "$leftOut" >"$WINDOWS_DIR/test-figures.txt"
  return "$status"
}

# windows_stage: everything above, in order, and the Linux demo that the
# Windows demo is compared with.
windows_stage() {
  ensure_packages "${WINDOWS_PACKAGES[@]}"
  build_preset dev atomic_counters || return 1
  windows_build_dependencies || return 1
  windows_header_only_dependencies || return 1
  windows_start_wine || return 1
  # The tests are listed when CTest runs them (under Wine), not at build time.
  build_preset windows || return 1
  windows_run_tests
}
