# cmake <the arguments of tests/support/BuildSteps.cmake> -P BuildConsumer.cmake
#
# Configures tests/consumer with the framework taken in by add_subdirectory,
# GoogleTest and Google Benchmark made unfindable and no build type, builds
# it, checks that the framework added no programs, tests or build type of its
# own, and runs the consumer, which must have every optional module of MODULES.
include(${BUILD_STEPS})

set(build ${WORK_DIR}/consumer-build)
list(JOIN MODULES "," moduleList)
configure_project("configure the consumer" ${CONSUMER_DIR} ${build}
  -DFRAMEWORK_DIR=${SOURCE_DIR} -DMODULES=${moduleList}
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_glm=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_Eigen3=ON)
# Two jobs: CTest runs this beside the other tests.
run_step("build the consumer" ${CMAKE_COMMAND} --build ${build} --parallel 2)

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

run_consumer("run the consumer" ${build}/consumer)
