# Shared build helpers. Folders list their sources by globbing, so adding a file or a feature folder never
# touches a central list.

# The system interpreter: Debian's Python modules (PyYAML, Pillow) are visible only to it.
set(CHALK_PYTHON /usr/bin/python3 CACHE FILEPATH "Python used by the content packer")
# One bundle folder for every preset: packing is incremental, so the second build finds nothing to do.
set(CHALK_BUNDLE_DIR ${CMAKE_SOURCE_DIR}/build/bundles)

# chalk_library(NAME DIRS dir... [EXCLUDE regex]) makes an object library of every .cpp below the given folders.
# Object libraries keep every object file, so the static registrations of components always link.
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
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(CHALK_SHARED_CORE)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()

# Links the object libraries into a program (each one must be named directly to bring its objects along). With
# CHALK_SHARED_CORE every program links the one shared library that holds them all instead: the sanitized builds
# use it, where each program linked whole came to 700 MB, most of it the checks' own tables.
function(chalk_link_whole target)
  if(CHALK_SHARED_CORE)
    target_link_libraries(${target} PRIVATE chalk_core)
  else()
    target_link_libraries(${target} PRIVATE ${ARGN})
  endif()
endfunction()
