# cmake <the arguments of tests/support/BuildSteps.cmake> -P DeclareNewModule.cmake
#
# Copies the framework's tree, adds the folder glframework/scratch with a
# header, a source and its one declaration, and edits nothing else. Then the
# new module must be:
#   - installed: its header, its library, its pkg-config file and its targets
#     file (install components scratch and package, so only it is built);
#   - a component of the package file;
#   - usable through pkg-config alone (a program built with its flags runs);
#   - linked as GlFramework::scratch by a fresh project that takes the copy in
#     with add_subdirectory.
# Both programs also check the module's GLFRAMEWORK_HAS_SCRATCH.
include(${BUILD_STEPS})

set(tree ${WORK_DIR}/tree)
file(COPY ${SOURCE_DIR}/ DESTINATION ${tree} PATTERN build EXCLUDE PATTERN .git EXCLUDE)
file(WRITE ${tree}/glframework/scratch/CMakeLists.txt
  "glframework_module(NAME scratch OPTIONAL SUMMARY \"a module declared by a test\"\n"
  "  SOURCES Scratch.cpp)\n")
file(WRITE ${tree}/glframework/scratch/Scratch.h
  "#pragma once\nnamespace glframework {\nint scratchAnswer();\n}\n")
file(WRITE ${tree}/glframework/scratch/Scratch.cpp
  "#include \"glframework/scratch/Scratch.h\"\n"
  "int glframework::scratchAnswer() {\n    return 42;\n}\n")
set(program ${WORK_DIR}/use.cpp)
file(WRITE ${program}
  "#include \"glframework/scratch/Scratch.h\"\n"
  "#include <cstdio>\n"
  "int main() {\n"
  "    std::printf(\"scratch %d %d\\n\", GLFRAMEWORK_HAS_SCRATCH, glframework::scratchAnswer());\n"
  "    return glframework::scratchAnswer() == 42 ? 0 : 1;\n"
  "}\n")

# run_program(<what> <program>): runs it; it must print what the module gives.
function(run_program what program)
  run_output(out "${what}" ${program})
  if(NOT out STREQUAL "scratch 1 42\n")
    message(FATAL_ERROR "${what} printed \"${out}\", not \"scratch 1 42\"")
  endif()
endfunction()

# The install, with the framework's libraries alone and only what the
# scratch module and the package files need built.
set(build ${WORK_DIR}/framework-build)
set(prefix ${WORK_DIR}/prefix)
configure_project("configure the copy" ${tree} ${build} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DGLFRAMEWORK_BUILD_APP=OFF -DGLFRAMEWORK_BUILD_EXAMPLES=OFF -DGLFRAMEWORK_BUILD_TESTS=OFF
  -DGLFRAMEWORK_BUILD_DOCS=OFF)
run_step("build the scratch module" ${CMAKE_COMMAND} --build ${build} --target glframework_scratch)
foreach(component scratch package)
  run_step("install component ${component}" ${CMAKE_COMMAND} --install ${build} --prefix ${prefix}
    --component ${component})
endforeach()

file(GLOB_RECURSE library ${prefix}/*/libglframework_scratch.a)
file(GLOB_RECURSE targetsFile ${prefix}/*/GlFramework_scratchTargets.cmake)
file(GLOB_RECURSE configFile ${prefix}/*/GlFrameworkConfig.cmake)
file(GLOB_RECURSE pcFile ${prefix}/*/pkgconfig/glframework-scratch.pc)
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
foreach(what library targetsFile configFile pcFile)
  if(NOT ${what})
    message(FATAL_ERROR "the install has no ${what} of the scratch module:\n${installed}")
  endif()
endforeach()
if(NOT EXISTS ${prefix}/include/glframework/scratch/Scratch.h)
  message(FATAL_ERROR "the install has no glframework/scratch/Scratch.h:\n${installed}")
endif()
file(STRINGS ${targetsFile} imported REGEX "^add_library\\(GlFramework::scratch ")
if(NOT imported)
  message(FATAL_ERROR "${targetsFile} defines no GlFramework::scratch")
endif()
file(READ ${configFile} config)
if(NOT config MATCHES "if\\(\"scratch\" IN_LIST GlFramework_FIND_COMPONENTS\\)\ninclude\\([^\n]*/GlFramework_scratchTargets.cmake\\)")
  message(FATAL_ERROR "the package file reads no scratch component:\n${config}")
endif()

# pkg-config, with only the install's folder on its search path.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
get_filename_component(pcDir ${pcFile} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pcDir})
run_output(flags "pkg-config --cflags --libs glframework-scratch" ${PKG_CONFIG} --cflags --libs
  glframework-scratch)
string(STRIP "${flags}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(compileFlags UNIX_COMMAND "${COMPILE_FLAGS} ${LINK_FLAGS}")
run_step("build with pkg-config" ${CXX_COMPILER} -std=c++17 ${compileFlags} ${program}
  -o ${WORK_DIR}/use-pkg-config ${flags})
run_program("run the pkg-config build" ${WORK_DIR}/use-pkg-config)

# add_subdirectory into a fresh project.
set(user ${WORK_DIR}/user)
file(WRITE ${user}/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.20)\n"
  "project(ScratchUser LANGUAGES C CXX)\n"
  "add_subdirectory(${tree} glframework)\n"
  "add_executable(use ${program})\n"
  "target_link_libraries(use PRIVATE GlFramework::scratch)\n")
configure_project("configure the add_subdirectory user" ${user} ${user}/build)
run_step("build the add_subdirectory user" ${CMAKE_COMMAND} --build ${user}/build --target use)
run_program("run the add_subdirectory build" ${user}/build/use)
