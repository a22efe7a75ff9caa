# The include graph against the layer order (HACKING.md): every #include "..." of
# the game's and the generator's sources must name a file of its own layer or of
# a layer it may use. Run from CTest as
#   cmake -DSOURCE_DIR=<root> -P cmake/check_layers.cmake
# An include that breaks the order fails the check unless it is listed in
# cmake/layer_exceptions.txt; a listed exception that no longer occurs fails it
# too, so the list only ever shrinks.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<source root>")
endif()

# The layer of a path relative to the source root; empty when it is not checked.
function(ks_layer_of path out)
  if(path MATCHES "^platform/")
    set(l platform)
  elseif(path MATCHES "^VXLlib/")
    set(l vxl)
  elseif(path MATCHES "^program/")
    set(l program)
  elseif(path MATCHES "^runtime/")
    set(l runtime)
  elseif(path MATCHES "^state/")
    set(l state)
  elseif(path MATCHES "^tools/")
    set(l tools)
  elseif(path MATCHES "^game/")
    set(l game)
  elseif(path MATCHES "^(player|effect|stage)/")
    set(l base)
  elseif(path MATCHES "^moves/")
    set(l moves)
  elseif(path MATCHES "^fighters/")
    set(l fighters)
  elseif(path MATCHES "^ai/")
    set(l ai)
  elseif(path MATCHES "^content/")
    set(l generator)
  else()
    set(l "")
  endif()
  set(${out} "${l}" PARENT_SCOPE)
endfunction()

# What each layer may include, itself among them.
set(KS_MAY_platform platform)
set(KS_MAY_vxl platform vxl)
set(KS_MAY_runtime platform vxl runtime)
# The shared state (state/) holds each fighter's action numbers too
# (state/actions/<name>Actions.h, constexpr only), the words every subsystem
# names the fighter's actions with: any subsystem may include one, and one
# includes nothing above the shared state.
set(KS_MAY_state platform vxl runtime state)
# The subsystems in order: the base (fighter core, character animation, effects,
# stage and camera), the special moves, the fighters' scripts, the CPU opponent,
# the match flow and front-end. A lower one reaches a higher one only through
# the hooks start-up hands down.
set(KS_MAY_base platform vxl runtime state base)
set(KS_MAY_moves ${KS_MAY_base} moves)
set(KS_MAY_fighters ${KS_MAY_moves} fighters)
set(KS_MAY_ai ${KS_MAY_fighters} ai)
set(KS_MAY_game ${KS_MAY_ai} game)
set(KS_MAY_tools ${KS_MAY_game} tools)
set(KS_MAY_program ${KS_MAY_tools} program)
# The generator writes the game's formats from the game's compiled-in stand-in
# data; the game never includes the generator.
set(KS_MAY_generator ${KS_MAY_game} generator)

set(_exceptions "")
if(EXISTS ${SOURCE_DIR}/cmake/layer_exceptions.txt)
  file(STRINGS ${SOURCE_DIR}/cmake/layer_exceptions.txt _lines)
  foreach(line ${_lines})
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    list(APPEND _exceptions "${line}")
  endforeach()
endif()

file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/platform/* ${SOURCE_DIR}/VXLlib/* ${SOURCE_DIR}/runtime/* ${SOURCE_DIR}/state/* ${SOURCE_DIR}/player/*
     ${SOURCE_DIR}/effect/* ${SOURCE_DIR}/stage/* ${SOURCE_DIR}/game/* ${SOURCE_DIR}/fighters/*
     ${SOURCE_DIR}/moves/* ${SOURCE_DIR}/ai/* ${SOURCE_DIR}/tools/* ${SOURCE_DIR}/program/* ${SOURCE_DIR}/content/*)
list(FILTER _files INCLUDE REGEX "\\.(h|hpp|c|cpp|S)$")

set(_errors "")
set(_seen "")
set(_count 0)
foreach(f ${_files})
  ks_layer_of("${f}" _from)
  if(_from STREQUAL "")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} _incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(inc ${_incs})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${inc}")
    math(EXPR _count "${_count} + 1")
    if(NOT target MATCHES "/")
      # A name without a folder is a file beside the includer.
      get_filename_component(_dir "${f}" DIRECTORY)
      set(target "${_dir}/${target}")
    endif()
    if(NOT EXISTS ${SOURCE_DIR}/${target})
      list(APPEND _errors "${f}: includes \"${target}\", which is not in the tree (include paths start at the source root)")
      continue()
    endif()
    ks_layer_of("${target}" _to)
    if(_to STREQUAL "")
      list(APPEND _errors "${f}: includes ${target}, which belongs to no layer of the game")
      continue()
    endif()
    list(FIND KS_MAY_${_from} ${_to} _ok)
    if(_ok GREATER -1)
      continue()
    endif()
    set(_edge "${f} -> ${target}")
    list(FIND _exceptions "${_edge}" _listed)
    if(_listed GREATER -1)
      list(APPEND _seen "${_edge}")
    else()
      list(APPEND _errors "${f} (${_from}) includes ${target} (${_to}), a layer it may not use")
    endif()
  endforeach()
endforeach()

foreach(ex ${_exceptions})
  list(FIND _seen "${ex}" _found)
  if(_found EQUAL -1)
    list(APPEND _errors "cmake/layer_exceptions.txt lists \"${ex}\", which no longer occurs: delete the line")
  endif()
endforeach()

list(LENGTH _files _nfiles)
if(_errors)
  list(LENGTH _errors _n)
  string(REPLACE ";" "\n  " _text "${_errors}")
  message(FATAL_ERROR "layer check: ${_n} problem(s) in ${_nfiles} files:\n  ${_text}\n"
                      "See HACKING.md for the layer order.")
endif()
list(LENGTH _exceptions _nex)
message(STATUS "layer check: ${_count} includes of ${_nfiles} files keep the layer order (${_nex} listed exceptions)")
