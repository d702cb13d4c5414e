# Shared build helpers. Folders list their sources by globbing, so adding a file or a feature folder never
# touches a central list.

# The system interpreter: Debian's Python modules (PyYAML, Pillow) are visible only to it.
set(CHALK_PYTHON /usr/bin/python3 CACHE FILEPATH "Python used by the content packer")
set(CHALK_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bundles)

# chalk_library(NAME DIR... [EXCLUDE regex]) makes a static library of every .cpp below the given folders.
function(chalk_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${stub} "// Placeholder translation unit for a library without sources yet.\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# Components register themselves from static initialisers, so libraries holding them link whole.
function(chalk_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    # The same library also arrives plainly through the others' PUBLIC links; CMake refuses the mix unless told.
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
endfunction()
