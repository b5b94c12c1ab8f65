# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DGENERATOR=...
#       -DC_COMPILER=... -DCXX_COMPILER=... -P BuildSubdirectoryConsumer.cmake
#
# Configures the consumer with GoogleTest and Google Benchmark made unfindable
# and no build type, builds it, checks that the framework added no programs,
# tests or build type of its own, and runs the consumer. Fails with the output
# of the step that went wrong.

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

set(build ${WORK_DIR}/consumer-build)
file(REMOVE_RECURSE ${WORK_DIR})

run_step("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${build} -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DFRAMEWORK_DIR=${SOURCE_DIR}
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_glm=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_Eigen3=ON)
run_step("build consumer" ${CMAKE_COMMAND} --build ${build})

# A folder of the framework's build tree exists only for what it added.
foreach(part app examples tools tests bench fuzz)
  if(EXISTS ${build}/glframework/${part})
    message(FATAL_ERROR "add_subdirectory built the framework's ${part} too")
  endif()
endforeach()
file(STRINGS ${build}/CMakeCache.txt buildType REGEX "^CMAKE_BUILD_TYPE:")
if(NOT buildType MATCHES "=$")
  message(FATAL_ERROR "the framework set the consumer's build type: ${buildType}")
endif()

run_step("run consumer" ${build}/consumer)
