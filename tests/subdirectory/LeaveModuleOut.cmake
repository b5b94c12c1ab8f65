# cmake <the arguments of tests/support/BuildSteps.cmake> -P LeaveModuleOut.cmake
#
# Configures tests/consumer with the framework taken in by add_subdirectory and
# CMAKE_DISABLE_FIND_PACKAGE_PNG: the configure must name the image module as
# left out, for want of libpng, in its one line, make no target or pkg-config
# file for it, leave out with it the import module, which needs it, and still
# give the consumer every other module of MODULES.
include(${BUILD_STEPS})

set(build ${WORK_DIR}/consumer-build)
set(importBuilt FALSE)
if("import" IN_LIST MODULES)
  set(importBuilt TRUE)
endif()
list(REMOVE_ITEM MODULES image import)
list(JOIN MODULES "," moduleList)
configure_project("configure the consumer without libpng" ${CONSUMER_DIR} ${build}
  -DFRAMEWORK_DIR=${SOURCE_DIR} -DMODULES=${moduleList} -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON)

string(REGEX MATCHALL "GlFramework: optional modules left out: [^\n]*" lines "${CONFIGURE_OUTPUT}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT lines MATCHES "[:,] image \\(needs PNG::PNG\\)")
  message(FATAL_ERROR "expected one line naming the image module as left out for want of "
    "PNG::PNG, got ${count}: ${lines}")
endif()
if(importBuilt AND NOT lines MATCHES "[:,] import \\(needs the image module\\)")
  message(FATAL_ERROR "expected the line to name the import module as left out with the image "
    "module: ${lines}")
endif()
if(EXISTS ${build}/glframework/pkgconfig/glframework-image.pc)
  message(FATAL_ERROR "the left-out image module still has its pkg-config file")
endif()
file(STRINGS ${build}/glframework/GlFrameworkConfig.cmake images REGEX "GlFramework_image")
if(images)
  message(FATAL_ERROR "the package file offers the left-out image module: ${images}")
endif()
