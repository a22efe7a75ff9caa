# The documents against the tree: every Markdown document (README.md,
# HACKING.md, each folder's README.md, docs/*.md) may name only source files
# (*.cpp, *.h) that exist, and may not repeat a line longer than 40 characters
# word for word (merges that kept both sides leave such copies). Run from CTest as
#   cmake -DSOURCE_DIR=<root> -P cmake/check_docs.cmake
# (-DDOC_NAME=<name> reads documents of that name instead of README.md: the
# check's own fixtures, which are no documents of the tree, are named so.)
#
# A name written as a path is looked up from the root, from the document's own
# folder, or as the tail of a path in the tree; a bare name anywhere in the tree.
# A name with a placeholder (<fighter>, *) must match at least one file.
# Lines made only of table rules and spaces are not counted as repeats.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_docs: pass -DSOURCE_DIR=<source root>")
endif()
if(NOT DOC_NAME)
  set(DOC_NAME README.md)
endif()

# Every top-level folder but build trees, hidden ones and the check's fixtures.
file(GLOB _top RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(_dirs "")
foreach(d ${_top})
  if(IS_DIRECTORY ${SOURCE_DIR}/${d} AND NOT d MATCHES "^(build|\\.)")
    list(APPEND _dirs ${d})
  endif()
endforeach()

# The source files of the tree, as "/<path>" so that a tail matches at a "/".
set(_sources "")
foreach(d ${_dirs})
  file(GLOB_RECURSE _found RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${d}/*.cpp ${SOURCE_DIR}/${d}/*.h)
  foreach(f ${_found})
    list(APPEND _sources "/${f}")
  endforeach()
endforeach()
list(JOIN _sources "\n" _source_text)
set(_source_text "\n${_source_text}\n")

# The documents.
set(_docs "")
foreach(f ${DOC_NAME} HACKING.md)
  if(EXISTS ${SOURCE_DIR}/${f})
    list(APPEND _docs ${f})
  endif()
endforeach()
foreach(d ${_dirs})
  file(GLOB_RECURSE _found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${d}/${DOC_NAME})
  foreach(f ${_found})
    if(NOT f MATCHES "^tests/(doc|layer)_fixtures/")
      list(APPEND _docs ${f})
    endif()
  endforeach()
endforeach()
file(GLOB _found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/docs/*.md)
list(APPEND _docs ${_found})
list(REMOVE_DUPLICATES _docs)

# Whether the name `name` written in document folder `docdir` names a file.
function(ks_doc_name_exists name docdir out)
  set(${out} TRUE PARENT_SCOPE)
  if(name MATCHES "[*<]")
    # A pattern: every placeholder stands for one path component or part of it.
    string(REGEX REPLACE "([.+?^$()|])" "\\\\\\1" re "${name}")
    string(REGEX REPLACE "<[^>]*>" "[^/\n]*" re "${re}")
    string(REPLACE "*" "[^/\n]*" re "${re}")
    if(_source_text MATCHES "/${re}\n")
      return()
    endif()
  elseif(name MATCHES "/")
    if(EXISTS ${SOURCE_DIR}/${name} OR EXISTS ${SOURCE_DIR}/${docdir}/${name})
      return()
    endif()
    string(FIND "${_source_text}" "/${name}\n" at)
    if(at GREATER -1)
      return()
    endif()
  else()
    string(FIND "${_source_text}" "/${name}\n" at)
    if(at GREATER -1)
      return()
    endif()
  endif()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(_failures 0)
foreach(doc ${_docs})
  get_filename_component(_docdir ${doc} DIRECTORY)
  file(READ ${SOURCE_DIR}/${doc} _text)
  # One list element per line: hide the characters CMake lists treat specially.
  string(REPLACE "\\" "<KS_BS>" _text "${_text}")
  string(REPLACE ";" "<KS_SC>" _text "${_text}")
  string(REPLACE "[" "<KS_LB>" _text "${_text}")
  string(REPLACE "]" "<KS_RB>" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(_n 0)
  foreach(raw IN LISTS _lines)
    math(EXPR _n "${_n} + 1")
    set(line "${raw}")
    string(REPLACE "<KS_SC>" ";" line "${line}")
    string(REPLACE "<KS_LB>" "[" line "${line}")
    string(REPLACE "<KS_RB>" "]" line "${line}")
    string(REPLACE "<KS_BS>" "\\" line "${line}")
    string(STRIP "${line}" line)

    # Source file names.
    string(REGEX MATCHALL "[A-Za-z0-9_./*<>-]*[A-Za-z0-9_>*]\\.(cpp|h)([^A-Za-z0-9_]|$)"
           _names "${raw}")
    foreach(name IN LISTS _names)
      string(REGEX REPLACE "[^A-Za-z0-9_]$" "" name "${name}")
      string(REGEX REPLACE "^[./]+" "" name "${name}")
      ks_doc_name_exists("${name}" "${_docdir}" _ok)
      if(NOT _ok)
        message("${doc}:${_n}: names ${name}, which is not in the tree")
        math(EXPR _failures "${_failures} + 1")
      endif()
    endforeach()

    # Repeated lines.
    string(LENGTH "${line}" _len)
    if(_len GREATER 40 AND NOT line MATCHES "^[-|: =*_]*$")
      string(MD5 _key "${line}")
      if(DEFINED _seen_${_key})
        message("${doc}:${_n}: repeats line ${_seen_${_key}}: ${line}")
        math(EXPR _failures "${_failures} + 1")
      else()
        set(_seen_${_key} ${_n})
      endif()
    endif()
  endforeach()
  # Forget the lines of this document before the next one.
  get_cmake_property(_vars VARIABLES)
  foreach(v ${_vars})
    if(v MATCHES "^_seen_")
      unset(${v})
    endif()
  endforeach()
endforeach()

list(LENGTH _docs _ndocs)
if(_failures GREATER 0)
  message(FATAL_ERROR "check_docs: ${_failures} problem(s) in ${_ndocs} document(s)")
endif()
message(STATUS "check_docs: ${_ndocs} document(s) agree with the tree")
