# cmake -DBUILD_DIR=... -DCONSUMER_DIR=... -DWORK_DIR=... -DGENERATOR=...
#       -DC_COMPILER=... -DCXX_COMPILER=... -P BuildWithCheckedShaders.cmake
#
# Installs BUILD_DIR into WORK_DIR/prefix, then configures and builds the
# consumer against it twice: with a good shader the build succeeds, with a
# broken one it fails, and its output holds the error at the file's line and
# column. Fails with the output of the step that went wrong.

if("$ENV{DISPLAY}" STREQUAL "")
  set(ENV{GLFRAMEWORK_HEADLESS} 1)
endif()
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
unset(ENV{LD_LIBRARY_PATH})

# build(<result> <output> SHADER): configures and builds the consumer with SHADER.
function(build resultVar outputVar shader)
  set(dir ${WORK_DIR}/consumer-${shader})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${dir} -G ${GENERATOR}
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DCMAKE_PREFIX_PATH=${prefix} -DSHADER=${shader}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the consumer with ${shader} failed (${result}):\n${out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${dir}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${resultVar} ${result} PARENT_SCOPE)
  set(${outputVar} "${out}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed (${result}):\n${out}")
endif()

build(result out good.frag)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the build with a good shader failed (${result}):\n${out}")
endif()
if(NOT out MATCHES "Checking shader shaders/good.frag")
  message(FATAL_ERROR "the build with a good shader did not check it:\n${out}")
endif()

build(result out broken.frag)
if(result EQUAL 0)
  message(FATAL_ERROR "the build with a broken shader succeeded:\n${out}")
endif()
if(NOT out MATCHES "shaders/broken.frag:5:11: error: `glow' undeclared")
  message(FATAL_ERROR "the build output lacks the error at its file line:\n${out}")
endif()
message(STATUS "good shader built, broken shader failed the build at its line")
