# cmake <the arguments of tests/support/BuildSteps.cmake> -DKIND=static|shared
#       (-DBUILD_DIR=... | -DFRAMEWORK_OPTIONS=...) -P InstallAndBuildConsumer.cmake
#
# Installs the framework into WORK_DIR/prefix (a scratch prefix inside the
# build tree, so parallel builds never share one): BUILD_DIR as it is, or, with
# FRAMEWORK_OPTIONS, a build of the framework's libraries alone made here from
# SOURCE_DIR. Then builds tests/consumer against that prefix twice, as a user
# would: with find_package(GlFramework) and with plain
# "pkg-config --cflags --libs", each linking every module of MODULES. Each
# consumer draws a frame, and runs without LD_LIBRARY_PATH. Fails with the
# output of the step that went wrong.
include(${BUILD_STEPS})

set(prefix ${WORK_DIR}/prefix)
if(NOT BUILD_DIR)
  set(BUILD_DIR ${WORK_DIR}/framework-build)
  separate_arguments(options UNIX_COMMAND "${FRAMEWORK_OPTIONS}")
  configure_project("configure the framework (${KIND})" ${SOURCE_DIR} ${BUILD_DIR}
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
list(JOIN MODULES "," moduleList)
configure_project("configure the find_package consumer" ${CONSUMER_DIR} ${cmakeBuild}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_PREFIX_PATH=${prefix} -DMODULES=${moduleList})
run_step("build the find_package consumer" ${CMAKE_COMMAND} --build ${cmakeBuild})
run_consumer("run the find_package consumer" ${cmakeBuild}/consumer)
# A component that links another optional module brings it along: asked for
# alone, import finds the image targets its own name.
if("import" IN_LIST MODULES)
  configure_project("configure a find_package consumer of import alone" ${CONSUMER_DIR}
    ${WORK_DIR}/import-alone-consumer -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_PREFIX_PATH=${prefix} -DMODULES=import)
endif()

# pkg-config, with only the install's folder on its search path.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
list(TRANSFORM MODULES PREPEND glframework- OUTPUT_VARIABLE packages)
run_output(flags "pkg-config --cflags --libs" ${PKG_CONFIG} --cflags --libs ${packages})
string(STRIP "${flags}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
# The image module writes its files without GL: its link line has no GL library.
if("image" IN_LIST MODULES)
  run_output(imageLibs "pkg-config --libs glframework-image" ${PKG_CONFIG} --libs
    glframework-image)
  if(imageLibs MATCHES "-l(GL|GLX|OpenGL|GLEW|glut|EGL)( |\n|$)")
    message(FATAL_ERROR "glframework-image links GL: ${imageLibs}")
  endif()
endif()
run_output(version "pkg-config --modversion" ${PKG_CONFIG} --modversion glframework-math)
string(STRIP "${version}" version)
separate_arguments(compileFlags UNIX_COMMAND "${COMPILE_FLAGS} ${LINK_FLAGS}")
set(pkgConfigConsumer ${WORK_DIR}/pkg-config-consumer)
run_step("build the pkg-config consumer" ${CXX_COMPILER} -std=c++17 ${compileFlags}
  "-DEXPECTED_VERSION=\"${version}\"" ${CONSUMER_DIR}/main.cpp -o ${pkgConfigConsumer} ${flags})
run_consumer("run the pkg-config consumer" ${pkgConfigConsumer})

# The installed tool (built with the examples) answers --help before it needs
# a display.
if(EXISTS ${prefix}/bin/glsl-check)
  run_step("run installed glsl-check --help" ${prefix}/bin/glsl-check --help)
endif()
