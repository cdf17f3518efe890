# The layer table of Source/ and what reads it. Source/CMakeLists.txt fills
# the table (qrn_layers, then one qrn_layer a library); each library's
# sources, the link probes, the check of the declared links and the check of
# the headers each object opened (CheckOpenedHeaders.cmake) all take from it
# what a library holds and which libraries it may call.

# qrn_layers(ROOT <folder> VIEWS <folder>): starts the table of the
# libraries under ROOT, whose include views lie in VIEWS.
function(qrn_layers)
  cmake_parse_arguments(ARG "" "ROOT;VIEWS" "" ${ARGN})
  set_property(GLOBAL PROPERTY QRN_LAYER_ROOT ${ARG_ROOT})
  set_property(GLOBAL PROPERTY QRN_LAYER_VIEWS ${ARG_VIEWS})
  set_property(GLOBAL PROPERTY QRN_LAYERS "")
  # Declared links may be added anywhere in the project: they are checked
  # once every folder is read.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qrn_layers_check)
endfunction()

# qrn_layer(NAME HOLDS <folder|file> ... [CALLS <library> ...] [VIEW <view>]):
# a library, the folders and files of ROOT it holds (a file held by name
# belongs to its library, not to the one holding its folder), every library
# it may call (all of them, not only the next one down) and, when it
# compiles against one, its include view.
function(qrn_layer name)
  cmake_parse_arguments(ARG "" "VIEW" "HOLDS;CALLS" ${ARGN})
  get_property(root GLOBAL PROPERTY QRN_LAYER_ROOT)
  get_property(layers GLOBAL PROPERTY QRN_LAYERS)
  foreach(held IN LISTS ARG_HOLDS)
    if(NOT EXISTS ${root}/${held})
      message(FATAL_ERROR "Layer ${name} holds ${held}, which is not in ${root}")
    endif()
    foreach(other IN LISTS layers)
      get_property(other_holds GLOBAL PROPERTY QRN_LAYER_${other}_HOLDS)
      if(held IN_LIST other_holds)
        message(FATAL_ERROR "Layer ${name} holds ${held}, which ${other} holds too")
      endif()
    endforeach()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QRN_LAYERS ${name})
  set_property(GLOBAL PROPERTY QRN_LAYER_${name}_HOLDS ${ARG_HOLDS})
  set_property(GLOBAL PROPERTY QRN_LAYER_${name}_CALLS ${ARG_CALLS})
  set_property(GLOBAL PROPERTY QRN_LAYER_${name}_VIEW ${ARG_VIEW})
endfunction()

# qrn_layer_sources(NAME OUT): the .cpp files NAME holds, by folder or by name.
function(qrn_layer_sources name out)
  get_property(root GLOBAL PROPERTY QRN_LAYER_ROOT)
  get_property(layers GLOBAL PROPERTY QRN_LAYERS)
  get_property(holds GLOBAL PROPERTY QRN_LAYER_${name}_HOLDS)
  set(sources "")
  foreach(held IN LISTS holds)
    if(IS_DIRECTORY ${root}/${held})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/${held}/*.cpp)
      list(APPEND sources ${found})
    elseif(held MATCHES "\\.cpp$")
      list(APPEND sources ${root}/${held})
    endif()
  endforeach()
  # Files another library holds by name.
  foreach(other IN LISTS layers)
    if(NOT other STREQUAL name)
      get_property(other_holds GLOBAL PROPERTY QRN_LAYER_${other}_HOLDS)
      foreach(held IN LISTS other_holds)
        list(REMOVE_ITEM sources ${root}/${held})
      endforeach()
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The libraries of the table that TARGET's declared links reach, following
# the targets between that are not in the table (interface libraries,
# aliases, generator expressions naming a target) but not through a library
# of the table, whose own links are checked on its own row. Each found one
# comes as library:through.
function(_qrn_linked_layers target out)
  get_property(layers GLOBAL PROPERTY QRN_LAYERS)
  set(found "")
  set(seen ${target})
  set(queue "")
  foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    if(items)
      foreach(item IN LISTS items)
        list(APPEND queue "${target}|${item}")
      endforeach()
    endif()
  endforeach()
  while(queue)
    list(POP_FRONT queue entry)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} through)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${entry}" ${bar} -1 item)
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" tokens "${item}")
    foreach(token IN LISTS tokens)
      if(NOT TARGET ${token})
        continue()
      endif()
      get_target_property(aliased ${token} ALIASED_TARGET)
      if(aliased)
        set(token ${aliased})
      endif()
      if(token IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${token})
      if(token IN_LIST layers)
        list(APPEND found "${token}:${through}")
        continue()
      endif()
      get_target_property(items ${token} INTERFACE_LINK_LIBRARIES)
      if(items)
        foreach(next IN LISTS items)
          list(APPEND queue "${token}|${next}")
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Run once the whole project is read: the table is whole (every library a
# row calls is a row, and calls what that one calls), each library's declared
# links stay within what its row calls, and the table is written for the
# check of opened headers.
function(qrn_layers_check)
  get_property(root GLOBAL PROPERTY QRN_LAYER_ROOT)
  get_property(views GLOBAL PROPERTY QRN_LAYER_VIEWS)
  get_property(layers GLOBAL PROPERTY QRN_LAYERS)
  set(faults "")
  foreach(name IN LISTS layers)
    get_property(calls GLOBAL PROPERTY QRN_LAYER_${name}_CALLS)
    foreach(callee IN LISTS calls)
      if(NOT callee IN_LIST layers)
        string(APPEND faults "\n  ${name} calls ${callee}, which is no row of the table")
        continue()
      endif()
      get_property(callee_calls GLOBAL PROPERTY QRN_LAYER_${callee}_CALLS)
      foreach(below IN LISTS callee_calls)
        if(NOT below IN_LIST calls)
          string(APPEND faults "\n  ${name} calls ${callee} but not ${below}, which ${callee} calls")
        endif()
      endforeach()
    endforeach()
    if(name IN_LIST calls)
      string(APPEND faults "\n  ${name} calls itself or a library that calls it")
    endif()
    if(NOT TARGET ${name})
      string(APPEND faults "\n  ${name} is a row of the table but no target")
      continue()
    endif()
    string(REPLACE ";" ", " callees "${calls}")
    _qrn_linked_layers(${name} linked)
    foreach(entry IN LISTS linked)
      string(REPLACE ":" ";" parts ${entry})
      list(GET parts 0 library)
      list(GET parts 1 through)
      if(NOT library IN_LIST calls)
        if(through STREQUAL name)
          set(through "")
        else()
          set(through " (through ${through})")
        endif()
        string(APPEND faults "\n  ${name} links ${library}${through}; it may call only ${callees}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "The libraries of ${root} break their layer table (Source/CMakeLists.txt):${faults}")
  endif()

  # The table as the check of opened headers reads it.
  set(table "# Written by cmake/Layers.cmake from the layer table of Source/CMakeLists.txt.\n")
  string(APPEND table "set(LAYER_ROOT \"${root}\")\nset(LAYERS \"${layers}\")\n")
  foreach(name IN LISTS layers)
    get_property(holds GLOBAL PROPERTY QRN_LAYER_${name}_HOLDS)
    get_property(calls GLOBAL PROPERTY QRN_LAYER_${name}_CALLS)
    get_property(view GLOBAL PROPERTY QRN_LAYER_${name}_VIEW)
    if(view)
      set(view ${views}/${view})
    endif()
    get_target_property(sources ${name} SOURCES)
    set(relative "")
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH source ${root} ${source})
      list(APPEND relative ${source})
    endforeach()
    string(APPEND table
      "set(LAYER_${name}_HOLDS \"${holds}\")\n"
      "set(LAYER_${name}_CALLS \"${calls}\")\n"
      "set(LAYER_${name}_VIEW \"${view}\")\n"
      "set(LAYER_${name}_SOURCES \"${relative}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layers/table.cmake CONTENT "${table}" @ONLY)
endfunction()

# qrn_link_probe(NAME LIBRARY): a test that links a program of LIBRARY's
# archive whole (every object forced in, not only those some test happens to
# pull in) with the archives of the libraries its row calls, in a group so
# that their order does not matter, and the engine. The archives are taken
# by file, not by target, so a link LIBRARY declares beyond its row brings
# nothing in: a symbol of a layer it may not call is undefined there.
function(qrn_link_probe probe_name library)
  get_property(calls GLOBAL PROPERTY QRN_LAYER_${library}_CALLS)
  if(NOT TARGET ${library})
    message(FATAL_ERROR "Link probe ${probe_name}: no library ${library}")
  endif()
  set(probe_file ${CMAKE_CURRENT_BINARY_DIR}/layer-probes/${probe_name}.cpp)
  file(WRITE ${probe_file} "// Links ${library} whole, with the layers its row calls only.\nint main() { return 0; }\n")
  add_executable(LinkProbe${probe_name} EXCLUDE_FROM_ALL ${probe_file})
  set(below "")
  foreach(callee IN LISTS calls)
    list(APPEND below "$<TARGET_FILE:${callee}>")
  endforeach()
  add_dependencies(LinkProbe${probe_name} ${library} ${calls})
  target_link_libraries(LinkProbe${probe_name} PRIVATE qrn_build_flags
    -Wl,--whole-archive "$<TARGET_FILE:${library}>" -Wl,--no-whole-archive
    -Wl,--start-group ${below} -Wl,--end-group QRNEngine)
  add_test(NAME Layers.${probe_name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target LinkProbe${probe_name})
  set_tests_properties(Layers.${probe_name} PROPERTIES LABELS Layers RESOURCE_LOCK build_tree)
endfunction()
