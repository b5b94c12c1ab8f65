# Install rules and the exported CMake package "GlFramework".
#
# Another project uses an installed framework with
#   find_package(GlFramework REQUIRED)
#   target_link_libraries(app PRIVATE GlFramework::math GlFramework::mesh ...)
# The installed targets carry the same GlFramework::<module> names as the
# aliases of the build tree, so a project can switch between add_subdirectory
# and find_package without touching its link lines.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GLFRAMEWORK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/GlFramework)

# glframework_install_module(<dir> [<export set>]): installs and exports every
# library that glframework/<dir> defines, not only glframework_<dir>, so that
# helper libraries a module adds (and links publicly) travel with it. A target
# glframework_<x> is exported as GlFramework::<x>; any other keeps its own name.
# The export set is GlFrameworkTargets unless named.
function(glframework_install_module dir)
  set(exportSet GlFrameworkTargets)
  if(ARGC GREATER 1)
    set(exportSet ${ARGV1})
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|INTERFACE)_LIBRARY$")
      string(REGEX REPLACE "^glframework_" "" exportName ${target})
      set_target_properties(${target} PROPERTIES EXPORT_NAME ${exportName})
      install(TARGETS ${target} EXPORT ${exportSet}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
      glframework_pkg_config(${dir} ${target})
    endif()
  endforeach()
endfunction()

# The pkg-config name of each imported target a module links. A module that
# links another imported target must add it here, or configure stops.
set(GLFRAMEWORK_PKG_CONFIG_NAMES
  OpenGL::GL gl
  OpenGL::OpenGL opengl
  OpenGL::EGL egl
  GLEW::GLEW glew
  GLUT::GLUT glut
  CLI11::CLI11 CLI11
  PNG::PNG libpng
  X11::X11 x11
  PkgConfig::IMGUI imgui)

# glframework_pkg_config_name(<target> <var>): the pkg-config name of a
# framework library: glframework-<module> for a module's main target, and
# glframework-<module>-<part> for the GL-free part glframework_<module>_<part>.
function(glframework_pkg_config_name target var)
  string(REGEX REPLACE "^glframework_" "glframework-" name ${target})
  string(REPLACE "_" "-" name ${name})
  set(${var} ${name} PARENT_SCOPE)
endfunction()

# glframework_pkg_config(<dir> <target>): writes and installs the pkg-config
# file of <target>, a library of the module in glframework/<dir>. Other modules,
# another module's GL-free part and the system libraries become Requires:
# lines, so that "pkg-config --cflags --libs glframework-<dir>" alone gives the
# whole link line. The module's own parts (for example glframework_mesh_data)
# go on its main target's Libs: line; a part linked privately is needed there
# only when the libraries are static, as a shared library records its own
# dependencies.
function(glframework_pkg_config dir target)
  glframework_pkg_config_name(${target} pcName)
  set(requires "")
  set(libs "-l${target}")
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(items ${current} INTERFACE_LINK_LIBRARIES)
    if(NOT items)
      set(items "")
    endif()
    foreach(item IN LISTS items)
      # A static library lists its private dependencies as $<LINK_ONLY:x>:
      # a static consumer needs them on its link line all the same.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item MATCHES "^glframework_")
        get_target_property(itemDir ${item} SOURCE_DIR)
        get_filename_component(itemModule ${itemDir} NAME)
        if(itemModule STREQUAL dir)
          list(APPEND libs "-l${item}")
          list(APPEND pending ${item})
        else()
          glframework_pkg_config_name(${item} itemName)
          list(APPEND requires ${itemName})
        endif()
      elseif(item MATCHES "::")
        # An imported target; it is not visible from here, only its name.
        list(FIND GLFRAMEWORK_PKG_CONFIG_NAMES ${item} index)
        if(index LESS 0)
          message(FATAL_ERROR "${target} links ${item}: add its pkg-config name "
            "to GLFRAMEWORK_PKG_CONFIG_NAMES in ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
        endif()
        math(EXPR index "${index} + 1")
        list(GET GLFRAMEWORK_PKG_CONFIG_NAMES ${index} name)
        list(APPEND requires ${name})
      elseif(item MATCHES "^-")
        list(APPEND libs "${item}")
      else()
        list(APPEND libs "-l${item}")
      endif()
    endforeach()
  endwhile()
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
  string(REGEX REPLACE "^glframework-" "" GLFRAMEWORK_PC_MODULE ${pcName})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/glframework-module.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/${pcName}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pcName}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# glframework_install_optional_module(<dir>): an optional module goes into an export
# set and a targets file of its own, GlFramework_<dir>Targets.cmake, which the
# package file reads only when that component is asked for, after finding the
# module's own dependency. A consumer of the core needs none of them.
function(glframework_install_optional_module dir)
  glframework_install_module(${dir} GlFramework_${dir}Targets)
  install(EXPORT GlFramework_${dir}Targets
    NAMESPACE GlFramework::
    FILE GlFramework_${dir}Targets.cmake
    DESTINATION ${GLFRAMEWORK_PACKAGE_DIR})
endfunction()

# glframework_install_package(): the public headers, keeping their
# glframework/<module>/X.h include paths, the generated glframework/Version.h, and
# the package files. Call once, after every module.
function(glframework_install_package)
  # The public headers only: detail/ folders hold internals, which no public
  # header includes.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/glframework/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glframework
    FILES_MATCHING PATTERN "*.h"
    PATTERN detail EXCLUDE)
  install(FILES ${GLFRAMEWORK_GENERATED_DIR}/glframework/Version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glframework)
  install(EXPORT GlFrameworkTargets
    NAMESPACE GlFramework::
    FILE GlFrameworkTargets.cmake
    DESTINATION ${GLFRAMEWORK_PACKAGE_DIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/GlFrameworkConfig.cmake.in
    ${PROJECT_BINARY_DIR}/GlFrameworkConfig.cmake
    INSTALL_DESTINATION ${GLFRAMEWORK_PACKAGE_DIR})
  # Before 1.0 a minor release may change the interface, so only the same
  # major.minor satisfies a request.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/GlFrameworkConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/GlFrameworkConfig.cmake
    ${PROJECT_BINARY_DIR}/GlFrameworkConfigVersion.cmake
    DESTINATION ${GLFRAMEWORK_PACKAGE_DIR})
endfunction()
