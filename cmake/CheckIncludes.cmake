# cmake -DROOT=<folder> -P CheckIncludes.cmake
# Fails, naming each file and line, when a source or header under ROOT
# includes a path that climbs out of a folder ("../Interface/GamePanel.h",
# "Levels/../Shell/AppGlobals.h") or starts at the file system's root, or
# names a header by where it lies from its own folder ("GamePanel.h" in
# Interface/, "Plain/PlainLevel.h" in Scripts/). Such an include is found beside the including file, not on
# its library's include path, so it would pass by the walls of the include
# views (Source/CMakeLists.txt): a folder two libraries share (MiniGame/)
# would let each reach the other's headers.
if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "CheckIncludes: no folder ROOT='${ROOT}'")
endif()
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.hpp" "${ROOT}/*.cpp" "${ROOT}/*.c" "${ROOT}/*.inl")
list(SORT files)
set(faults 0)
foreach(file IN LISTS files)
  file(READ "${ROOT}/${file}" text)
  # A file without a quoted include or one that climbs is not read line by line.
  if(NOT text MATCHES "#[ \t]*include[ \t]*(\"|<(/|[^>\n]*\\.\\.))")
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
    get_filename_component(folder "${ROOT}/${file}" DIRECTORY)
    if(parts MATCHES "^/" OR parts MATCHES "(^|/)\\.\\.(/|$)")
      set(fault "a path out of its folder")
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"" AND EXISTS "${folder}/${parts}")
      set(fault "a header beside it without its folder")
    else()
      continue()
    endif()
    message("${ROOT}/${file}:${number}: includes \"${path}\", ${fault}: "
            "include a header by its folder and name (\"Folder/Header.h\"), as the library's view allows")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) under ${ROOT} found beside the including file")
endif()
message("Every include under ${ROOT} goes through the include path")
