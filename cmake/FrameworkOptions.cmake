# Compiler settings shared by every target of the project.
#
# Results must be identical on every x86-64 machine, so the default build uses
# neither -ffast-math nor -march=native.

if(GLFRAMEWORK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# glframework_warnings(<target>): the warning set every target of ours compiles with.
# MSVC spells the same set /W4 (its -Wall would switch on every remark it has).
function(glframework_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${GLFRAMEWORK_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${GLFRAMEWORK_WERROR}>:-Werror>)
  endif()
endfunction()

# The fuzz build instruments everything it compiles for coverage, so the
# framework code under test is seen by libFuzzer, not only the harness.
if(GLFRAMEWORK_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Headers generated at configure time (glframework/Version.h) live here.
set(GLFRAMEWORK_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

# glframework_library(<name> <sources>...): the library glframework_<name> with its
# GlFramework::<name> alias, the include root that makes every header
# "glframework/<module>/X.h" (in the build tree and when installed), the generated
# headers, and the project's warnings.
function(glframework_library name)
  add_library(glframework_${name} ${ARGN})
  add_library(GlFramework::${name} ALIAS glframework_${name})
  target_include_directories(glframework_${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<BUILD_INTERFACE:${GLFRAMEWORK_GENERATED_DIR}>
    $<INSTALL_INTERFACE:include>)
  # C++17 travels with the targets, so a consumer's own code compiles against the
  # headers whatever standard its project sets.
  target_compile_features(glframework_${name} PUBLIC cxx_std_17)
  # Shared libraries are named libglframework_<name>.so.0.2 after the minor
  # version, which is what breaks compatibility before 1.0, and find the
  # framework's other libraries beside themselves once installed.
  set_target_properties(glframework_${name} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    INSTALL_RPATH "$ORIGIN")
  glframework_warnings(glframework_${name})
endfunction()
