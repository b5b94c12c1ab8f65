# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DGENERATOR=...
#       -DC_COMPILER=... -DCXX_COMPILER=... -DBUILD_TYPE=... [-DLINK_FLAGS=...]
#       -P InstallAndBuildConsumer.cmake
#
# Installs BUILD_DIR into WORK_DIR/prefix (a scratch prefix inside the build
# tree, so parallel builds never share one), configures and builds the
# consumer project against that prefix only, runs it and the installed
# glsl-check. Fails with the output of the step that went wrong.

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(consumerBuild ${WORK_DIR}/consumer-build)
# A fresh prefix every run: files left by an earlier install must not hide a
# header or target that this install forgot.
file(REMOVE_RECURSE ${WORK_DIR})

run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# CMAKE_FIND_USE_PACKAGE_REGISTRY off and only the scratch prefix on the
# search path: the consumer must find this install and nothing else.
run_step("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${consumerBuild}
  -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step("build consumer" ${CMAKE_COMMAND} --build ${consumerBuild})
run_step("run consumer" ${consumerBuild}/consumer)
# The installed tool (built with the examples) answers --help before it needs
# a display.
if(WITH_TOOLS)
  run_step("run installed glsl-check --help" ${prefix}/bin/glsl-check --help)
endif()
