# glframework_check_shaders(TARGET FILES file... [OPTIONS option...])
#
# Checks GLSL shader files with glsl-check at build time: each file is
# compiled by the OpenGL driver whenever it changes, and an error fails the
# build with glsl-check's "FILE:LINE:COL: error: ..." lines in the build
# output, where IDEs and editors pick them up. Files are named as glsl-check
# takes them: plain stage files by their extension (.vert .frag .geom .tesc
# .tese .comp), anything else as a composite file (built into a program).
# OPTIONS go to every glsl-check call, for example --strict or --compile-only.
#
# TARGET is the target that needs the shaders: it is built only after they
# passed. When no such target exists, a target of that name is made that
# checks them as part of "all".
#
# The glsl-check it runs is, in this order: the one of the same build (a
# project that took the framework in with add_subdirectory), the one installed
# beside this file's package, or the first on the PATH; GLFRAMEWORK_GLSL_CHECK
# names another. Without an X display it takes its context from EGL, so a CI
# machine without one checks too.

# This file's folder is lib/cmake/GlFramework of an install: glsl-check is in
# the install's bin folder.
get_filename_component(_glframework_check_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
find_program(GLFRAMEWORK_GLSL_CHECK glsl-check HINTS "${_glframework_check_prefix}/bin"
  DOC "the glsl-check that glframework_check_shaders runs")
unset(_glframework_check_prefix)

function(glframework_check_shaders target)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "FILES;OPTIONS")
  if(CHECK_UNPARSED_ARGUMENTS OR NOT CHECK_FILES)
    message(FATAL_ERROR
      "glframework_check_shaders(${target} FILES file... [OPTIONS option...]): "
      "unexpected ${CHECK_UNPARSED_ARGUMENTS}")
  endif()
  if(TARGET glsl-check)
    set(tool $<TARGET_FILE:glsl-check>)
    set(toolTarget glsl-check)
  elseif(GLFRAMEWORK_GLSL_CHECK)
    set(tool ${GLFRAMEWORK_GLSL_CHECK})
    set(toolTarget "")
  else()
    message(FATAL_ERROR "glframework_check_shaders: no glsl-check found; "
      "set GLFRAMEWORK_GLSL_CHECK to its path")
  endif()

  set(stamps "")
  foreach(file IN LISTS CHECK_FILES)
    get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH name "${CMAKE_CURRENT_SOURCE_DIR}" "${path}")
    string(MAKE_C_IDENTIFIER "${name}" stampName)
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/glsl-check/${target}/${stampName}.checked")
    # The stamp is written only after a clean check, so a failed file is
    # checked again by the next build.
    add_custom_command(OUTPUT "${stamp}"
      COMMAND "${tool}" ${CHECK_OPTIONS} -- "${path}"
      COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
      DEPENDS "${path}" ${toolTarget}
      COMMENT "Checking shader ${name}"
      VERBATIM)
    list(APPEND stamps "${stamp}")
  endforeach()

  if(TARGET ${target})
    add_custom_target(${target}_shaders DEPENDS ${stamps})
    add_dependencies(${target} ${target}_shaders)
  else()
    add_custom_target(${target} ALL DEPENDS ${stamps})
  endif()
endfunction()
