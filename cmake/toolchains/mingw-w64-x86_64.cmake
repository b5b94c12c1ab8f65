# Cross-compiles for 64-bit Windows with the mingw-w64 toolchain of Debian
# (g++-mingw-w64-x86-64):
#
#   cmake -S . -B build/windows/project \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#     -DCMAKE_PREFIX_PATH=<folder holding freeglut, GLEW and GoogleTest built for Windows>
#
# scripts/test windows builds those dependencies and runs the result under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
# The "posix" thread model: GoogleTest needs std::mutex, which the "win32"
# model of GCC 12 does not have.
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# The compiler's own runtime (libgcc, libstdc++, winpthread) goes into every
# program, so an .exe needs only the system's DLLs and those of freeglut and
# GLEW. Those two are linked through their import libraries, named by full path.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

# Libraries and headers come from the toolchain's sysroot and the folders named
# in CMAKE_PREFIX_PATH, never from the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config too (FindGLUT asks it first) sees only the Windows libraries.
set(_glframework_pc_dirs "")
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND _glframework_pc_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" _glframework_pc_dirs "${_glframework_pc_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${_glframework_pc_dirs}")

# Test programs and the build's own checks run under Wine (wine64 of Debian
# installs its binary outside PATH).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(GLFRAMEWORK_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  if(GLFRAMEWORK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${GLFRAMEWORK_WINE})
  endif()
endif()
