# Compiler settings shared by every target of the project.
#
# Results must be identical on every x86-64 machine, so the default build uses
# neither -ffast-math nor -march=native.

if(FRAMEWORK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# framework_warnings(<target>): the warning set every target of ours compiles with.
function(framework_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(FRAMEWORK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The fuzz build instruments everything it compiles for coverage, so the
# framework code under test is seen by libFuzzer, not only the harness.
if(FRAMEWORK_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
