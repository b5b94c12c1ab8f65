# cmake -DBUILD_DIR=... -DPREFIX=... -P CompileHeadersAlone.cmake
#
# Installs BUILD_DIR into PREFIX, a fresh one: headers left by an earlier
# install must not stand in for one this install forgot.
#
# cmake -DCOMPILER=... -DPREFIX=... -DWORK_DIR=... -P CompileHeadersAlone.cmake
#
# Compiles each header under PREFIX/include/glframework in a translation unit
# of its own that includes nothing else, with COMPILER and
#   -std=c++17 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror
# plus the flags "pkg-config --cflags" gives for every module PREFIX holds
# (syntax and semantics only: nothing is linked). Fails naming every header
# that does not compile clean, with the compiler's messages.

if(BUILD_DIR)
  file(REMOVE_RECURSE ${PREFIX})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed (${result}):\n${out}")
  endif()
  return()
endif()

if(NOT COMPILER)
  message(FATAL_ERROR "no compiler given: install g++ and clang")
endif()

set(flags -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wsign-conversion -Werror)

find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
file(GLOB_RECURSE pcFiles ${PREFIX}/*/pkgconfig/glframework-*.pc)
if(NOT pcFiles)
  message(FATAL_ERROR "no glframework-*.pc under ${PREFIX}")
endif()
set(modules "")
foreach(pcFile IN LISTS pcFiles)
  get_filename_component(pcDir ${pcFile} DIRECTORY)
  get_filename_component(module ${pcFile} NAME_WE)
  list(APPEND modules ${module})
endforeach()
set(ENV{PKG_CONFIG_PATH} ${pcDir})
execute_process(COMMAND ${PKG_CONFIG} --cflags ${modules}
  RESULT_VARIABLE result OUTPUT_VARIABLE cflags ERROR_VARIABLE error
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config --cflags ${modules} failed:\n${error}")
endif()
separate_arguments(cflags UNIX_COMMAND "${cflags}")
if(cflags MATCHES "-isystem")
  message(FATAL_ERROR "the installed headers come as system headers: ${cflags}")
endif()

file(GLOB_RECURSE headers RELATIVE ${PREFIX}/include ${PREFIX}/include/glframework/*.h)
if(NOT headers)
  message(FATAL_ERROR "no header installed under ${PREFIX}/include/glframework")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
set(sources "")
foreach(header IN LISTS headers)
  string(MAKE_C_IDENTIFIER ${header} name)
  set(source ${WORK_DIR}/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  list(APPEND sources ${source})
endforeach()

# One compiler run per header, so each failure names its header alone.
set(failed "")
foreach(source IN LISTS sources)
  execute_process(COMMAND ${COMPILER} ${flags} ${cflags} ${source}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    file(STRINGS ${source} include)
    string(APPEND failed "${include}\n${out}\n")
  endif()
endforeach()
list(LENGTH headers count)
if(failed)
  message(FATAL_ERROR "${COMPILER}: headers that do not compile clean alone:\n${failed}")
endif()
message(STATUS "${COMPILER}: ${count} headers compile clean alone")
