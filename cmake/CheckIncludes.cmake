# cmake -DROOT=<folder> -P CheckIncludes.cmake
# Fails, naming each file and line, when a source or header under ROOT
# includes a path that climbs out of a folder ("../Interface/GamePanel.h",
# "Levels/../AppGlobals.h") or starts at the file system's root. Such an
# include is found beside the including file, not on its library's include
# path, so it would pass by the walls of the include views (Source/CMakeLists.txt).
if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "CheckIncludes: no folder ROOT='${ROOT}'")
endif()
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.hpp" "${ROOT}/*.cpp" "${ROOT}/*.c" "${ROOT}/*.inl")
list(SORT files)
set(faults 0)
foreach(file IN LISTS files)
  file(READ "${ROOT}/${file}" text)
  # Only a file with a suspect include is read line by line.
  if(NOT text MATCHES "#[ \t]*include[ \t]*[<\"](/|[^>\"\n]*\\.\\.)")
    continue()
  endif()
  # Lines as a list: the list's own separators and brackets are masked first.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
      continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    string(REPLACE "\\" "/" parts "${path}")
    if(parts MATCHES "^/" OR parts MATCHES "(^|/)\\.\\.(/|$)")
      message("${ROOT}/${file}:${number}: includes \"${path}\", a path out of its folder: "
              "include a header by its folder and name (\"Folder/Header.h\"), as the library's view allows")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) climb out of their folder under ${ROOT}")
endif()
message("No include under ${ROOT} climbs out of its folder")
