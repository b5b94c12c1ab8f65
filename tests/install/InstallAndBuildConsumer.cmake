# cmake -DWORK_DIR=... -DCONSUMER_DIR=... -DGENERATOR=... -DC_COMPILER=...
#       -DCXX_COMPILER=... -DBUILD_TYPE=... -DKIND=static|shared
#       (-DBUILD_DIR=... | -DSOURCE_DIR=... [-DFRAMEWORK_OPTIONS=...])
#       [-DCOMPILE_FLAGS=...] [-DLINK_FLAGS=...] [-DRUN_ENVIRONMENT=...]
#       -P InstallAndBuildConsumer.cmake
#
# Installs the framework into WORK_DIR/prefix (a scratch prefix inside the
# build tree, so parallel builds never share one): BUILD_DIR as it is, or, with
# SOURCE_DIR, a build of the framework's libraries alone made here with
# FRAMEWORK_OPTIONS. Then builds the consumer against that prefix twice, as a
# user would: with find_package(GlFramework) and with plain
# "pkg-config --cflags --libs". Each consumer draws a frame, and runs without
# LD_LIBRARY_PATH. Fails with the output of the step that went wrong.

# Without an X display the consumer runs on the headless back end.
if("$ENV{DISPLAY}" STREQUAL "")
  set(ENV{GLFRAMEWORK_HEADLESS} 1)
endif()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
  message(STATUS "${what}: ok\n${out}")
endfunction()

# run_output(<var> <what> <command>...): run_step that keeps the standard output.
function(run_output var what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ${out}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
# A fresh prefix every run: files left by an earlier install must not hide a
# header or target that this install forgot.
file(REMOVE_RECURSE ${WORK_DIR})
# Only the install's own run path may find its shared libraries.
unset(ENV{LD_LIBRARY_PATH})

if(SOURCE_DIR)
  set(BUILD_DIR ${WORK_DIR}/framework-build)
  separate_arguments(options UNIX_COMMAND "${FRAMEWORK_OPTIONS}")
  run_step("configure the framework (${KIND})" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR}
    -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DGLFRAMEWORK_BUILD_APP=OFF -DGLFRAMEWORK_BUILD_EXAMPLES=OFF -DGLFRAMEWORK_BUILD_TESTS=OFF
    ${options})
  # Two jobs: CTest runs this beside the other tests, whose timing-sensitive
  # GL programs must not starve.
  run_step("build the framework (${KIND})" ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel 2)
endif()
run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The install holds the kind of library it claims, under the project's name.
if(KIND STREQUAL "shared")
  file(GLOB_RECURSE found ${prefix}/libglframework_math.so.0.2)
else()
  file(GLOB_RECURSE found ${prefix}/libglframework_math.a)
endif()
if(NOT found)
  file(GLOB_RECURSE all RELATIVE ${prefix} ${prefix}/*)
  message(FATAL_ERROR "no ${KIND} libglframework_math in the install:\n${all}")
endif()
get_filename_component(libdir ${found} DIRECTORY)
# Internals stay out: no detail/ header is installed, and the generated
# version header is.
file(GLOB_RECURSE internals RELATIVE ${prefix} ${prefix}/include/*/detail/*)
if(internals)
  message(FATAL_ERROR "internal headers were installed: ${internals}")
endif()
if(NOT EXISTS ${prefix}/include/glframework/Version.h)
  message(FATAL_ERROR "include/glframework/Version.h was not installed")
endif()

# find_package, with only the scratch prefix on the search path: the consumer
# must find this install and nothing else.
set(cmakeBuild ${WORK_DIR}/find-package-consumer)
run_step("configure the find_package consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${cmakeBuild}
  -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_CXX_FLAGS=${COMPILE_FLAGS}
  -DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step("build the find_package consumer" ${CMAKE_COMMAND} --build ${cmakeBuild})
# RUN_ENVIRONMENT is one VAR=value, whose value may hold spaces.
set(environment "")
if(RUN_ENVIRONMENT)
  set(environment "${RUN_ENVIRONMENT}")
endif()
run_step("run the find_package consumer" ${CMAKE_COMMAND} -E env ${environment}
  ${cmakeBuild}/consumer)

# pkg-config, with only the install's folder on its search path.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
run_output(flags "pkg-config --cflags --libs" ${PKG_CONFIG} --cflags --libs
  glframework-window glframework-shaders glframework-mesh)
separate_arguments(flags UNIX_COMMAND "${flags}")
run_output(version "pkg-config --modversion" ${PKG_CONFIG} --modversion glframework-math)
separate_arguments(compileFlags UNIX_COMMAND "${COMPILE_FLAGS} ${LINK_FLAGS}")
set(pkgConfigConsumer ${WORK_DIR}/pkg-config-consumer)
run_step("build the pkg-config consumer" ${CXX_COMPILER} -std=c++17 ${compileFlags}
  "-DEXPECTED_VERSION=\"${version}\"" ${CONSUMER_DIR}/main.cpp -o ${pkgConfigConsumer} ${flags})
run_step("run the pkg-config consumer" ${CMAKE_COMMAND} -E env ${environment} ${pkgConfigConsumer})

# The installed tool (built with the examples) answers --help before it needs
# a display.
if(EXISTS ${prefix}/bin/glsl-check)
  run_step("run installed glsl-check --help" ${prefix}/bin/glsl-check --help)
endif()
