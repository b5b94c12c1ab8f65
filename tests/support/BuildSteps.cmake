# Steps of the tests that build separate projects against the framework
# (tests/install, tests/subdirectory), for their cmake -P scripts, which get
#   -DWORK_DIR=...       a scratch folder of the test's own, emptied first
#   -DSOURCE_DIR=...     the framework's source tree
#   -DCONSUMER_DIR=...   tests/consumer, the one consumer project
#   -DMODULES=...        the modules this build has, separated by commas
#   -DGENERATOR=... -DC_COMPILER=... -DCXX_COMPILER=... -DBUILD_TYPE=...
#   [-DCOMPILE_FLAGS=...] [-DLINK_FLAGS=...]  for the consumers (sanitizer runtimes)
#   [-DRUN_ENVIRONMENT=VAR=value]             for running them
# (tests/CMakeLists.txt: GLFRAMEWORK_BUILD_TEST_ARGUMENTS).

cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" MODULES "${MODULES}")
# Without an X display the consumers run on the headless back end.
if("$ENV{DISPLAY}" STREQUAL "")
  set(ENV{GLFRAMEWORK_HEADLESS} 1)
endif()
# Only an install's own run path may find its shared libraries.
unset(ENV{LD_LIBRARY_PATH})
# A fresh folder every run: files left by an earlier run must not hide a
# header or target that this one forgot.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# run_output(<var> <what> <command>...): runs the command; fails with its output
# unless it succeeds, and otherwise sets <var> to what it printed (both streams).
function(run_output var what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
  message(STATUS "${what}: ok\n${out}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# run_step(<what> <command>...): run_output with the output only shown.
function(run_step what)
  run_output(ignored "${what}" ${ARGN})
endfunction()

# configure_project(<what> <source> <build> <cmake arguments>...): configures a
# project with the compilers and flags of the framework's build; what it
# printed is in CONFIGURE_OUTPUT.
function(configure_project what source build)
  run_output(out "${what}" ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_CXX_FLAGS=${COMPILE_FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF ${ARGN})
  set(CONFIGURE_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

# run_consumer(<what> <program>): runs a build of tests/consumer, which must draw
# its torus and name as its optional modules those of MODULES that it knows.
function(run_consumer what program)
  set(expected "")
  foreach(module IN ITEMS image import options overlay)
    if(module IN_LIST MODULES)
      string(APPEND expected " ${module}")
    endif()
  endforeach()
  set(environment "")
  if(RUN_ENVIRONMENT)
    set(environment "${RUN_ENVIRONMENT}")
  endif()
  run_output(out "${what}" ${CMAKE_COMMAND} -E env ${environment} ${program})
  if(NOT out MATCHES "consumer: optional modules:([^\n]*)\n" OR
     NOT CMAKE_MATCH_1 STREQUAL expected)
    message(FATAL_ERROR "${what}: the consumer had the optional modules \"${CMAKE_MATCH_1}\", "
      "not \"${expected}\":\n${out}")
  endif()
endfunction()
