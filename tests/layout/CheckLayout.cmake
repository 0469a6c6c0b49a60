# Which folder of src/ may include which (cmake -DMR561_SOURCE_DIR=... -P).
# A folder includes its own headers and those of the folders before it in
# the order below; folders on one line know nothing of each other. Only
# src/gui/ includes Qt; nothing else includes src/gui/, the simulators
# neither. The README's developer part describes the same order.
set(MR561_LAYERS
  "platform"
  "web webprogram"
  "module"
  "svt"
  "service"
  "app tools"
  "cli gui")

set(_rank 0)
foreach(_layer ${MR561_LAYERS})
  string(REPLACE " " ";" _folders "${_layer}")
  foreach(_folder ${_folders})
    set(_rank_${_folder} ${_rank})
  endforeach()
  math(EXPR _rank "${_rank} + 1")
endforeach()

set(_problems)
file(GLOB_RECURSE _files RELATIVE ${MR561_SOURCE_DIR}
  ${MR561_SOURCE_DIR}/src/*.h ${MR561_SOURCE_DIR}/src/*.cpp ${MR561_SOURCE_DIR}/src/*.in
  ${MR561_SOURCE_DIR}/sim/*.h ${MR561_SOURCE_DIR}/sim/*.cpp)
foreach(_file ${_files})
  string(REGEX MATCH "^(src|sim)/([^/]+)/" _m "${_file}")
  set(_top ${CMAKE_MATCH_1})
  set(_folder ${CMAKE_MATCH_2})
  if(_top STREQUAL "src" AND NOT DEFINED _rank_${_folder})
    list(APPEND _problems "${_file}: src/${_folder}/ has no place in the order of tests/layout/CheckLayout.cmake")
    continue()
  endif()
  file(STRINGS ${MR561_SOURCE_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_line ${_includes})
    if(_line MATCHES "#[ \t]*include[ \t]*<(Q|qt)")
      if(NOT _folder STREQUAL "gui")
        list(APPEND _problems "${_file}: includes Qt (${_line}); only src/gui/ may")
      endif()
    elseif(_line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/")
      set(_to ${CMAKE_MATCH_1})
      if(_top STREQUAL "sim")
        if(_to STREQUAL "gui")
          list(APPEND _problems "${_file}: includes src/gui/ (${_line})")
        endif()
      elseif(NOT _to STREQUAL _folder AND DEFINED _rank_${_to}
             AND NOT _rank_${_to} LESS _rank_${_folder})
        list(APPEND _problems "${_file}: src/${_folder}/ includes src/${_to}/ (${_line}), which is not before it")
      endif()
    endif()
  endforeach()
endforeach()

if(_problems)
  list(JOIN _problems "\n" _text)
  message(FATAL_ERROR "Includes against the folders' order:\n${_text}")
endif()
list(LENGTH _files _count)
message(STATUS "${_count} files keep to the folders' order")
