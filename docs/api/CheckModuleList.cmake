# cmake -DSOURCE_DIR=... -P CheckModuleList.cmake
#
# Fails naming every module folder of glframework/ that the API reference's
# main page does not list (as a line "- `<module>`..."), so a new module cannot
# be left out of the reference's table of contents.
file(READ ${SOURCE_DIR}/docs/api/mainpage.dox page)
file(GLOB entries LIST_DIRECTORIES true ${SOURCE_DIR}/glframework/*)
set(missing "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${entry})
    get_filename_component(module ${entry} NAME)
    string(FIND "${page}" "\n- `${module}`" at)
    if(at LESS 0)
      list(APPEND missing ${module})
    endif()
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "docs/api/mainpage.dox does not list the modules: ${missing}")
endif()
