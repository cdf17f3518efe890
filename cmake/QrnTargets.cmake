# qrn_add_library(NAME DIR [DEPS ...]): a static library made of every .cpp
# under DIR (recursively), with DIR's parent on the include path so that
# headers are included as "Folder/Header.h" (or INCLUDE_DIR when given).
# A folder without sources yet gives an interface library.
function(qrn_add_library name dir)
  cmake_parse_arguments(ARG "" "INCLUDE_DIR" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT ARG_INCLUDE_DIR)
    set(ARG_INCLUDE_DIR "${dir}/..")
  endif()
  if(NOT sources)
    # A folder with headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${ARG_INCLUDE_DIR}")
    target_link_libraries(${name} INTERFACE qrn_build_flags ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${ARG_INCLUDE_DIR}")
  target_link_libraries(${name} PUBLIC qrn_build_flags ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()
