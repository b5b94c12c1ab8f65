# What comes from all the module declarations together (FrameworkModule.cmake):
# the pkg-config files, the exported CMake package "GlFramework" and the line
# that names the optional modules left out.
#
# Another project uses an installed framework with
#   find_package(GlFramework REQUIRED COMPONENTS image)
#   target_link_libraries(app PRIVATE GlFramework::mesh GlFramework::image ...)
# The installed targets carry the same GlFramework::<module> names as the
# aliases of the build tree, so a project can switch between add_subdirectory
# and find_package without touching its link lines.
include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GLFRAMEWORK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/GlFramework)

# glframework_finish_modules(): call once, after every module folder was read.
function(glframework_finish_modules)
  get_property(libraries GLOBAL PROPERTY GLFRAMEWORK_LIBRARIES)
  # A module read before one it depends on cannot know that the other was
  # left out; the build cannot go on without it.
  foreach(library IN LISTS libraries)
    get_target_property(items glframework_${library} LINK_LIBRARIES)
    foreach(item IN LISTS items)
      if(item MATCHES "^GlFramework::(.*)$" AND NOT TARGET ${item})
        message(FATAL_ERROR "glframework_${library} needs the ${CMAKE_MATCH_1} module, which is "
          "left out: build it, or switch off the module of glframework_${library}")
      endif()
    endforeach()
  endforeach()
  foreach(library IN LISTS libraries)
    glframework_pkg_config(${library})
  endforeach()
  glframework_install_package()
  get_property(leftOut GLOBAL PROPERTY GLFRAMEWORK_LEFT_OUT)
  if(leftOut)
    list(JOIN leftOut ", " leftOut)
    message(STATUS "GlFramework: optional modules left out: ${leftOut}")
  endif()
endfunction()

# glframework_pkg_config_name(<library> <var>): the pkg-config name of a
# framework library: glframework-<module> for a module, glframework-<module>-<part>
# for its part glframework_<module>_<part>.
function(glframework_pkg_config_name library var)
  string(REPLACE "_" "-" name ${library})
  set(${var} glframework-${name} PARENT_SCOPE)
endfunction()

# glframework_pkg_config(<library>): writes and installs the pkg-config file of
# glframework_<library>.
# The framework's libraries it links and the outside dependencies its module
# declared (PKG_CONFIG) become Requires: lines, so that
# "pkg-config --cflags --libs glframework-<library>" alone gives the whole link
# line. A static library lists its private dependencies too, as a static
# consumer needs them on its link line; a shared library records its own.
function(glframework_pkg_config library)
  set(target glframework_${library})
  get_target_property(declared ${target} GLFRAMEWORK_PKG_CONFIG)
  if(NOT declared)
    set(declared "")
  endif()
  set(requires ${declared})
  set(libs "-l${target}")
  get_target_property(items ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT items)
    set(items "")
  endif()
  set(outside "")
  foreach(item IN LISTS items)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item MATCHES "^GlFramework::(.*)$")
      glframework_pkg_config_name(${CMAKE_MATCH_1} name)
      list(APPEND requires ${name})
    elseif(item MATCHES "::")
      list(APPEND outside ${item})
    elseif(item MATCHES "^-")
      list(APPEND libs "${item}")
    elseif(NOT item MATCHES "^\\$<")
      list(APPEND libs "-l${item}")
    endif()
  endforeach()
  # An outside target without its pkg-config name would leave the file short
  # of a library, which only a consumer would find out.
  if(outside AND NOT declared)
    message(FATAL_ERROR "${target} links ${outside}: name their pkg-config packages with "
      "PKG_CONFIG in its declaration")
  endif()
  list(REMOVE_DUPLICATES requires)
  list(REMOVE_DUPLICATES libs)
  list(JOIN requires " " GLFRAMEWORK_PC_REQUIRES)
  list(JOIN libs " " GLFRAMEWORK_PC_LIBS)
  # A consumer of the shared libraries built with plain pkg-config flags finds
  # them at run time without LD_LIBRARY_PATH.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" AND NOT WIN32)
    string(APPEND GLFRAMEWORK_PC_LIBS " -Wl,-rpath,\${libdir}")
  endif()
  # The prefix is found from the file's own place, so the files stay right for
  # any "cmake --install --prefix" and for a moved install.
  file(RELATIVE_PATH GLFRAMEWORK_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
  glframework_pkg_config_name(${library} GLFRAMEWORK_PC_NAME)
  set(GLFRAMEWORK_PC_LIBRARY ${library})
  # A module's own file carries its GLFRAMEWORK_HAS_<MODULE>, as its CMake target does.
  get_property(module GLOBAL PROPERTY GLFRAMEWORK_LIBRARY_${library}_MODULE)
  set(GLFRAMEWORK_PC_CFLAGS "")
  if(module STREQUAL library)
    string(TOUPPER ${module} upper)
    set(GLFRAMEWORK_PC_CFLAGS " -DGLFRAMEWORK_HAS_${upper}=1")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/glframework-module.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/${GLFRAMEWORK_PC_NAME}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${GLFRAMEWORK_PC_NAME}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${module})
endfunction()

# glframework_package_code(<module> <var>): the package file's lines for one
# module: its FIND code with find_dependency for find_package (so that a
# consumer's QUIET and REQUIRED reach it), a check for every outside target the
# module's libraries link, and the module's targets file when it has one.
function(glframework_package_code module var)
  get_property(find GLOBAL PROPERTY GLFRAMEWORK_MODULE_${module}_FIND)
  string(REPLACE "find_package(" "find_dependency(" find "${find}")
  # Written as a bracket argument, the code is indented as the declaration is.
  if(find MATCHES "^( +)")
    string(REPLACE "\n${CMAKE_MATCH_1}" "\n" find "${find}")
  endif()
  string(STRIP "${find}" find)
  set(code "")
  if(find)
    string(APPEND code "${find}\n")
  endif()
  get_property(libraries GLOBAL PROPERTY GLFRAMEWORK_LIBRARIES)
  set(outside "")
  foreach(library IN LISTS libraries)
    get_property(owner GLOBAL PROPERTY GLFRAMEWORK_LIBRARY_${library}_MODULE)
    if(owner STREQUAL module)
      get_target_property(items glframework_${library} LINK_LIBRARIES)
      foreach(item IN LISTS items)
        if(item MATCHES "::" AND NOT item MATCHES "^GlFramework::")
          list(APPEND outside ${item})
        endif()
      endforeach()
    endif()
  endforeach()
  if(outside)
    list(REMOVE_DUPLICATES outside)
    list(JOIN outside " " outside)
    string(APPEND code "foreach(_target IN ITEMS ${outside})\n"
      "  if(NOT TARGET \${_target})\n"
      "    set(GlFramework_FOUND FALSE)\n"
      "    set(GlFramework_NOT_FOUND_MESSAGE \"the ${module} module needs \${_target}, not found\")\n"
      "    return()\n"
      "  endif()\n"
      "endforeach()\n")
  endif()
  set(${var} "${code}" PARENT_SCOPE)
endfunction()

# glframework_optional_needs(<module> <var>): the other optional modules that
# the libraries of <module>, an optional module, link.
function(glframework_optional_needs module var)
  set(needed "")
  get_property(isOptional GLOBAL PROPERTY GLFRAMEWORK_MODULE_${module}_OPTIONAL)
  get_property(libraries GLOBAL PROPERTY GLFRAMEWORK_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_property(owner GLOBAL PROPERTY GLFRAMEWORK_LIBRARY_${library}_MODULE)
    if(NOT isOptional OR NOT owner STREQUAL module)
      continue()
    endif()
    get_target_property(items glframework_${library} LINK_LIBRARIES)
    foreach(item IN LISTS items)
      if(item MATCHES "^GlFramework::(.*)$")
        get_property(other GLOBAL PROPERTY GLFRAMEWORK_LIBRARY_${CMAKE_MATCH_1}_MODULE)
        get_property(otherOptional GLOBAL PROPERTY GLFRAMEWORK_MODULE_${other}_OPTIONAL)
        if(otherOptional AND NOT other STREQUAL module)
          list(APPEND needed ${other})
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES needed)
  set(${var} "${needed}" PARENT_SCOPE)
endfunction()

# glframework_install_package(): the generated glframework/Version.h and the
# package files (install component "package"), with one section per module.
function(glframework_install_package)
  install(FILES ${GLFRAMEWORK_GENERATED_DIR}/glframework/Version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glframework COMPONENT package)
  set(core "")
  set(optional "")
  get_property(modules GLOBAL PROPERTY GLFRAMEWORK_MODULES)
  # An optional module that links another (import links image) asks for it
  # too; last module first, so that a chain of them is asked for whole before
  # any section below reads it.
  set(reversed ${modules})
  list(REVERSE reversed)
  foreach(module IN LISTS reversed)
    glframework_optional_needs(${module} needed)
    foreach(other IN LISTS needed)
      string(APPEND optional "if(\"${module}\" IN_LIST GlFramework_FIND_COMPONENTS)\n"
        "  list(APPEND GlFramework_FIND_COMPONENTS ${other})\n"
        "endif()\n")
    endforeach()
  endforeach()
  foreach(module IN LISTS modules)
    glframework_package_code(${module} code)
    get_property(isOptional GLOBAL PROPERTY GLFRAMEWORK_MODULE_${module}_OPTIONAL)
    if(isOptional)
      install(EXPORT GlFramework_${module}Targets NAMESPACE GlFramework::
        FILE GlFramework_${module}Targets.cmake DESTINATION ${GLFRAMEWORK_PACKAGE_DIR}
        COMPONENT ${module})
      string(APPEND optional "if(\"${module}\" IN_LIST GlFramework_FIND_COMPONENTS)\n"
        "${code}include(\${CMAKE_CURRENT_LIST_DIR}/GlFramework_${module}Targets.cmake)\n"
        "endif()\n")
    else()
      string(APPEND core "${code}")
    endif()
  endforeach()
  string(APPEND core "include(\${CMAKE_CURRENT_LIST_DIR}/GlFrameworkTargets.cmake)\n")
  install(EXPORT GlFrameworkTargets NAMESPACE GlFramework:: FILE GlFrameworkTargets.cmake
    DESTINATION ${GLFRAMEWORK_PACKAGE_DIR} COMPONENT package)
  set(GLFRAMEWORK_PACKAGE_CORE "${core}")
  set(GLFRAMEWORK_PACKAGE_OPTIONAL "${optional}")
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/GlFrameworkConfig.cmake.in
    ${PROJECT_BINARY_DIR}/GlFrameworkConfig.cmake
    INSTALL_DESTINATION ${GLFRAMEWORK_PACKAGE_DIR})
  # Before 1.0 a minor release may change the interface, so only the same
  # major.minor satisfies a request.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/GlFrameworkConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/GlFrameworkConfig.cmake
    ${PROJECT_BINARY_DIR}/GlFrameworkConfigVersion.cmake
    ${PROJECT_SOURCE_DIR}/cmake/GlFrameworkCheckShaders.cmake
    DESTINATION ${GLFRAMEWORK_PACKAGE_DIR} COMPONENT package)
endfunction()
