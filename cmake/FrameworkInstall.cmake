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

# glframework_install_module(<dir>): installs and exports every library that
# glframework/<dir> defines, not only glframework_<dir>, so that helper libraries
# a module adds (and links publicly) travel with it. A target glframework_<x> is
# exported as GlFramework::<x>; any other keeps its own name.
function(glframework_install_module dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|INTERFACE)_LIBRARY$")
      string(REGEX REPLACE "^glframework_" "" exportName ${target})
      set_target_properties(${target} PROPERTIES EXPORT_NAME ${exportName})
      install(TARGETS ${target} EXPORT GlFrameworkTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endforeach()
endfunction()

# glframework_install_package(): the headers, keeping their glframework/<module>/X.h
# include paths, and the package files. Call once, after every module.
function(glframework_install_package)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/glframework/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glframework
    FILES_MATCHING PATTERN "*.h")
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
