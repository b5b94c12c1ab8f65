# cmake -DBUILD_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX_COMPILER=...
#       -DBUILD_TYPE=... -DEXAMPLES="hello;offscreen;..." [-DCOMPILE_FLAGS=...]
#       [-DRUN_ENVIRONMENT=...] -P BuildInstalledExamples.cmake
#
# Installs BUILD_DIR into WORK_DIR/prefix and builds every example from the
# sources the install put beside the package's documentation, each on its own
# against that install, as a user who copies one would. Then runs the
# installed hello and checks that it saved its picture. Fails with the output
# of the step that went wrong.

cmake_minimum_required(VERSION 3.20)

if("$ENV{DISPLAY}" STREQUAL "")
  set(ENV{GLFRAMEWORK_HEADLESS} 1)
endif()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(example IN LISTS EXAMPLES)
  set(source ${prefix}/share/doc/GlFramework/examples/${example})
  if(NOT EXISTS ${source}/CMakeLists.txt OR NOT EXISTS ${source}/main.cpp)
    file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/share/*)
    message(FATAL_ERROR "the install has no sources of the ${example} example:\n${installed}")
  endif()
  set(build ${WORK_DIR}/${example})
  run_step("configure the installed ${example}" ${CMAKE_COMMAND} -S ${source} -B ${build}
    -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${COMPILE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${COMPILE_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  # Two jobs: this runs beside the other tests.
  run_step("build the installed ${example}" ${CMAKE_COMMAND} --build ${build} --parallel 2)
endforeach()

if("hello" IN_LIST EXAMPLES)
  set(environment "")
  if(RUN_ENVIRONMENT)
    set(environment "${RUN_ENVIRONMENT}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${WORK_DIR}/hello/hello
    WORKING_DIRECTORY ${WORK_DIR}/hello RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/hello/hello.png)
    message(FATAL_ERROR "the installed hello failed (${result}) or saved no hello.png:\n${out}")
  endif()
  message(STATUS "run the installed hello: hello.png saved")
endif()
