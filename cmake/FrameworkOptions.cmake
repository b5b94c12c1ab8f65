# Compiler settings shared by every target of the project.
#
# Results must be identical on every x86-64 machine, so the default build uses
# neither -ffast-math nor -march=native.

if(GLFRAMEWORK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# glframework_warnings(<target>): the warning set every target of ours compiles with.
# MSVC spells the same set /W4 (its -Wall would switch on every remark it has).
function(glframework_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${GLFRAMEWORK_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${GLFRAMEWORK_WERROR}>:-Werror>)
  endif()
endfunction()

# The fuzz build instruments everything it compiles for coverage, so the
# framework code under test is seen by libFuzzer, not only the harness.
if(GLFRAMEWORK_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Headers generated at configure time (glframework/Version.h) live here.
set(GLFRAMEWORK_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

# glframework_add_subfolders(): add_subdirectory for every folder of the
# current one that has a CMakeLists.txt, in name order, so that a new folder
# needs no list to be edited (and the next build notices it).
function(glframework_add_subfolders)
  file(GLOB files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT files)
  foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    add_subdirectory(${folder})
  endforeach()
endfunction()
