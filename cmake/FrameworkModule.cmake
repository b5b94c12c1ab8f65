# The declaration of a module, written once in its own glframework/<name>/CMakeLists.txt:
#
#   glframework_module(NAME <name> [OPTIONAL] SUMMARY <text>
#     SOURCES <file>...
#     [DEPENDS <target>...]      linked publicly: GlFramework::<module> or outside targets
#     [PRIVATE <target>...]      linked privately
#     [FIND <code>]              finds the outside targets (find_package, pkg_check_modules)
#     [PKG_CONFIG <name>...])    what pkg-config calls those outside dependencies
#
# From it come the library glframework_<name> with its alias GlFramework::<name>,
# its install (the library, the folder's public headers, both in install
# component <name>), its pkg-config file glframework-<name>.pc, its place in
# the package file (the FIND code runs again there, each find_package turned
# into find_dependency), the test folder tests/<name> when there is one, and
# the compile definition GLFRAMEWORK_HAS_<NAME>=1 that every target linking
# the module gets (installed or not).
#
# An OPTIONAL module has the cache option GLFRAMEWORK_BUILD_<NAME>, ON by
# default: it is built when the option is ON and every outside target it names
# exists after its FIND code ran, so a project that takes the framework in
# with add_subdirectory gets the same modules as a build of its own. Otherwise
# it is left out, and one message line at the end of the configure names each
# module left out and why. It is installed as the package component <name>,
# read only when a consumer asks for it. A core module (not OPTIONAL) that
# misses an outside target stops the configure.
#
# A module's GL-free part is a second library declared in the same file, after
# the module:
#
#   glframework_module_part(NAME <part> SOURCES <file>... [DEPENDS ...] [PRIVATE ...]
#     [PKG_CONFIG ...])
#
# makes glframework_<name>_<part> (GlFramework::<name>_<part>, pkg-config file
# glframework-<name>-<part>.pc), installed and exported with the module. Its
# FIND code is the module's. It may also stand in a sub-folder of the module's
# that the module's file adds (add_subdirectory). Lines after the declaration
# of an optional module that name its targets stand under
# if(TARGET glframework_<name>).
#
# glframework/CMakeLists.txt reads every folder and then calls
# glframework_finish_modules() (FrameworkInstall.cmake).
include_guard(GLOBAL)
include(GNUInstallDirs)

# The module of a folder, seen from its sub-folders too, so that a part may
# live in a sub-folder of its own (glframework/<name>/<part>/CMakeLists.txt).
define_property(DIRECTORY PROPERTY GLFRAMEWORK_MODULE INHERITED
  BRIEF_DOCS "the module this folder belongs to"
  FULL_DOCS "Set by glframework_module; read by glframework_module_part.")
define_property(DIRECTORY PROPERTY GLFRAMEWORK_MODULE_BUILT INHERITED
  BRIEF_DOCS "whether the module of this folder is built"
  FULL_DOCS "Set by glframework_module; read by glframework_module_part.")

function(glframework_module)
  cmake_parse_arguments(PARSE_ARGV 0 arg "OPTIONAL" "NAME;SUMMARY;FIND"
                        "SOURCES;DEPENDS;PRIVATE;PKG_CONFIG")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_NAME OR NOT arg_SUMMARY OR NOT arg_SOURCES)
    message(FATAL_ERROR "glframework_module in ${CMAKE_CURRENT_LIST_FILE}: give NAME, SUMMARY "
      "and SOURCES (and no other words than those the declaration knows: "
      "${arg_UNPARSED_ARGUMENTS})")
  endif()
  set(name ${arg_NAME})
  string(TOUPPER ${name} upper)
  set_property(DIRECTORY PROPERTY GLFRAMEWORK_MODULE ${name})
  set_property(DIRECTORY PROPERTY GLFRAMEWORK_MODULE_BUILT FALSE)
  if(arg_OPTIONAL)
    option(GLFRAMEWORK_BUILD_${upper} "Build the ${name} module: ${arg_SUMMARY}" ON)
    if(NOT GLFRAMEWORK_BUILD_${upper})
      glframework_leave_out(${name} "GLFRAMEWORK_BUILD_${upper} is OFF")
      return()
    endif()
  endif()

  if(arg_FIND)
    cmake_language(EVAL CODE "${arg_FIND}")
  endif()
  # What the module needs and the build does not have: outside targets its FIND
  # code did not make, and modules left out before it was read.
  get_property(leftOut GLOBAL PROPERTY GLFRAMEWORK_LEFT_OUT_MODULES)
  set(missing "")
  foreach(item IN LISTS arg_DEPENDS arg_PRIVATE)
    if(item MATCHES "^GlFramework::(.*)$")
      if(CMAKE_MATCH_1 IN_LIST leftOut)
        list(APPEND missing "the ${CMAKE_MATCH_1} module")
      endif()
    elseif(item MATCHES "::" AND NOT TARGET ${item})
      list(APPEND missing ${item})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    if(arg_OPTIONAL)
      glframework_leave_out(${name} "needs ${missing}")
      return()
    endif()
    message(FATAL_ERROR "The ${name} module needs ${missing}, which this machine does not have")
  endif()

  set_property(GLOBAL APPEND PROPERTY GLFRAMEWORK_MODULES ${name})
  set_property(GLOBAL PROPERTY GLFRAMEWORK_MODULE_${name}_OPTIONAL ${arg_OPTIONAL})
  set_property(GLOBAL PROPERTY GLFRAMEWORK_MODULE_${name}_FIND "${arg_FIND}")
  set_property(DIRECTORY PROPERTY GLFRAMEWORK_MODULE_BUILT TRUE)
  glframework_module_library(${name} "${arg_SOURCES}" "${arg_DEPENDS}" "${arg_PRIVATE}"
                             "${arg_PKG_CONFIG}")
  target_compile_definitions(glframework_${name} INTERFACE GLFRAMEWORK_HAS_${upper}=1)

  # The folder's public headers, keeping their glframework/<module>/X.h paths;
  # detail/ folders hold internals, which no public header includes.
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glframework/${name}
    COMPONENT ${name}
    FILES_MATCHING PATTERN "*.h"
    PATTERN detail EXCLUDE)
endfunction()

function(glframework_module_part)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "SOURCES;DEPENDS;PRIVATE;PKG_CONFIG")
  get_property(module DIRECTORY PROPERTY GLFRAMEWORK_MODULE)
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_NAME OR NOT arg_SOURCES OR NOT module)
    message(FATAL_ERROR "glframework_module_part in ${CMAKE_CURRENT_LIST_FILE}: give NAME and "
      "SOURCES, after the folder's glframework_module")
  endif()
  get_property(built DIRECTORY PROPERTY GLFRAMEWORK_MODULE_BUILT)
  if(built)
    glframework_module_library(${module}_${arg_NAME} "${arg_SOURCES}" "${arg_DEPENDS}"
                               "${arg_PRIVATE}" "${arg_PKG_CONFIG}")
  endif()
endfunction()

# glframework_leave_out(<module> <reason>): one entry of the left-out line.
function(glframework_leave_out name reason)
  set_property(GLOBAL APPEND PROPERTY GLFRAMEWORK_LEFT_OUT_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY GLFRAMEWORK_LEFT_OUT "${name} (${reason})")
endfunction()

# glframework_module_library(<name> <sources> <public> <private> <pkg-config names>):
# the library glframework_<name> of the module whose folder this is, with its
# GlFramework::<name> alias, the include root that makes every header
# "glframework/<module>/X.h" (in the build tree and when installed), the
# generated headers, the project's warnings, and its install.
function(glframework_module_library name sources public private pkgConfig)
  get_property(module DIRECTORY PROPERTY GLFRAMEWORK_MODULE)
  set(target glframework_${name})
  add_library(${target} ${sources})
  add_library(GlFramework::${name} ALIAS ${target})
  target_link_libraries(${target} PUBLIC ${public} PRIVATE ${private})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<BUILD_INTERFACE:${GLFRAMEWORK_GENERATED_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  # C++17 travels with the targets, so a consumer's own code compiles against the
  # headers whatever standard its project sets.
  target_compile_features(${target} PUBLIC cxx_std_17)
  # Shared libraries are named libglframework_<name>.so.0.2 after the minor
  # version, which is what breaks compatibility before 1.0, and find the
  # framework's other libraries beside themselves once installed.
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    INSTALL_RPATH "$ORIGIN"
    GLFRAMEWORK_PKG_CONFIG "${pkgConfig}")
  glframework_warnings(${target})

  get_property(optional GLOBAL PROPERTY GLFRAMEWORK_MODULE_${module}_OPTIONAL)
  if(optional)
    set(exportSet GlFramework_${module}Targets)
  else()
    set(exportSet GlFrameworkTargets)
  endif()
  install(TARGETS ${target} EXPORT ${exportSet} COMPONENT ${module}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY GLFRAMEWORK_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY GLFRAMEWORK_LIBRARY_${name}_MODULE ${module})
endfunction()
