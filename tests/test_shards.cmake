# Read by CTest when it starts (a TEST_INCLUDE_FILES entry of tests/CMakeLists.txt,
# one per test program): the CTest entries of one GoogleTest program.
#
# A case listed in tests/ctest_cost.txt (the costliest) runs as a process of its
# own, as `<program> --gtest_filter=<case>`, so that CTest starts it first; so
# does a case listed in tests/run_alone.txt. The
# other cases run a group at a time: entry `<program>/shard<i>` runs about
# KS_SHARD_CASES of them in one process, and each case keeps an entry of its own,
# named after the case, that reads the result its group's run left for it
# (tests/main/test_main.cpp, tests/case_result.sh) in the results folder of
# this test pass (KS_PASS, tests/test_pass.cmake). So CTest lists and reports
# every case by its name, while a few dozen processes start instead of one a case
# (each start under the sanitizers costs about half a second of CPU).
#
# The list of entries is made again only when the program (or this file) is
# newer than it; it names the pass's folder as ${KS_PASS}, read as it is
# included.
#
# In: KS_PROGRAM, KS_PROGRAM_NAME, KS_WORKDIR, KS_TEST_TMP, KS_PASS, KS_COST_FILE,
#     KS_ALONE_FILE, KS_SHARD_CASES, KS_CASE_SCRIPT, KS_ENTRIES (the file to write and include).

if(NOT EXISTS "${KS_PROGRAM}")
  add_test("${KS_PROGRAM_NAME}_NOT_BUILT" "${KS_PROGRAM_NAME}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${KS_ENTRIES}" OR "${KS_PROGRAM}" IS_NEWER_THAN "${KS_ENTRIES}"
   OR "${KS_COST_FILE}" IS_NEWER_THAN "${KS_ENTRIES}" OR "${KS_ALONE_FILE}" IS_NEWER_THAN "${KS_ENTRIES}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${KS_ENTRIES}")
  execute_process(COMMAND "${KS_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${KS_WORKDIR}"
    OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${KS_PROGRAM} --gtest_list_tests failed (${_rc}):\n${_out}")
  endif()

  # The costliest cases, by name (tests/ctest_cost.txt: "<name> <runs> <seconds>"),
  # and those listed in tests/run_alone.txt ("#" starts a comment line).
  set(_solo "")
  foreach(_list "${KS_COST_FILE}" "${KS_ALONE_FILE}")
    if(EXISTS "${_list}")
      file(STRINGS "${_list}" _list_lines)
      foreach(_line IN LISTS _list_lines)
        if(_line MATCHES "^([^ #]+)")
          list(APPEND _solo "${CMAKE_MATCH_1}")
        endif()
      endforeach()
    endif()
  endforeach()

  # The cases in the program's order: "Suite." lines, then indented names; a
  # parameterised one carries a "# GetParam() = ..." comment after its name.
  string(REPLACE ";" "\\;" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_suite "")
  set(_grouped "")
  set(_solo_here "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #]+)\\.")
      set(_suite "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^  ([^ #]+)")
      set(_case "${_suite}.${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_1 MATCHES "^DISABLED_" OR _suite MATCHES "^DISABLED_")
        continue()
      endif()
      list(FIND _solo "${_case}" _at)
      if(_at GREATER -1)
        list(APPEND _solo_here "${_case}")
      else()
        list(APPEND _grouped "${_case}")
      endif()
    endif()
  endforeach()

  set(_env "KS_TEST_TMP=${KS_TEST_TMP}")
  set(_skip "\\[  SKIPPED \\]")
  set(_text "")
  foreach(_case IN LISTS _solo_here)
    string(APPEND _text
      "add_test([==[${_case}]==] [==[${KS_PROGRAM}]==] [==[--gtest_filter=${_case}]==])\n"
      "set_tests_properties([==[${_case}]==] PROPERTIES WORKING_DIRECTORY [==[${KS_WORKDIR}]==]"
      " ENVIRONMENT [==[${_env}]==] SKIP_REGULAR_EXPRESSION [==[${_skip}]==])\n")
  endforeach()

  list(LENGTH _grouped _n)
  if(_n GREATER 0)
    math(EXPR _shards "(${_n} + ${KS_SHARD_CASES} - 1) / ${KS_SHARD_CASES}")
    # The groups take the cases in the program's order, a run of neighbours each,
    # so a case follows the same cases as when the whole program runs at once.
    set(_i 0)
    while(_i LESS _shards)
      set(_filter_${_i} "")
      math(EXPR _i "${_i} + 1")
    endwhile()
    set(_k 0)
    foreach(_case IN LISTS _grouped)
      math(EXPR _i "${_k} * ${_shards} / ${_n}")
      if(_filter_${_i} STREQUAL "")
        set(_filter_${_i} "${_case}")
      else()
        string(APPEND _filter_${_i} ":${_case}")
      endif()
      set(_shard_of_${_k} ${_i})
      math(EXPR _k "${_k} + 1")
    endforeach()
    # The pass's results folder, named in quotes to be read as the entries are
    # included (case names hold no quote, backslash or dollar).
    set(_dir "\${KS_PASS}/results/${KS_PROGRAM_NAME}")
    set(_i 0)
    while(_i LESS _shards)
      set(_shard "${KS_PROGRAM_NAME}/shard${_i}")
      string(APPEND _text
        "add_test([==[${_shard}]==] [==[${KS_PROGRAM}]==] [==[--gtest_filter=${_filter_${_i}}]==])\n"
        "set_tests_properties([==[${_shard}]==] PROPERTIES WORKING_DIRECTORY [==[${KS_WORKDIR}]==]"
        " ENVIRONMENT \"${_env};KS_TEST_RESULTS=${_dir}\""
        " FIXTURES_SETUP [==[${_shard}]==])\n")
      math(EXPR _i "${_i} + 1")
    endwhile()
    set(_k 0)
    foreach(_case IN LISTS _grouped)
      set(_shard "${KS_PROGRAM_NAME}/shard${_shard_of_${_k}}")
      string(REPLACE "/" "%" _file "${_case}")
      string(APPEND _text
        "add_test([==[${_case}]==] /bin/sh [==[${KS_CASE_SCRIPT}]==]"
        " \"${_dir}/${_file}\" [==[${_case}]==] [==[${KS_PROGRAM}]==])\n"
        "set_tests_properties([==[${_case}]==] PROPERTIES FIXTURES_REQUIRED [==[${_shard}]==]"
        " SKIP_REGULAR_EXPRESSION [==[${_skip}]==])\n")
      math(EXPR _k "${_k} + 1")
    endforeach()
  endif()
  # Written beside it and put in its place whole: a pass starting meanwhile
  # reads the whole list, the old or the new.
  get_filename_component(_pass "${KS_PASS}" NAME)
  file(WRITE "${KS_ENTRIES}.${_pass}" "${_text}")
  file(RENAME "${KS_ENTRIES}.${_pass}" "${KS_ENTRIES}")
endif()
if(NOT KS_PASS)
  message(FATAL_ERROR "no folder for this test pass (tests/test_pass.cmake is read first)")
endif()
include("${KS_ENTRIES}")
