# One case's CTest entry when its group ran it (tests/test_shards.cmake): the
# result file the case left (tests/main/test_main.cpp) says whether it passed.
# In: RESULT (the file), CASE (the case's name), PROGRAM (its test program).
if(NOT EXISTS "${RESULT}")
  message(FATAL_ERROR "${CASE}: no result (its group did not run it); run it alone: ${PROGRAM} --gtest_filter=${CASE}")
endif()
file(READ "${RESULT}" _result)
if(_result MATCHES "^PASSED")
  message("[       OK ] ${CASE}")
elseif(_result MATCHES "^SKIPPED")
  message("[  SKIPPED ] ${CASE}")
else()
  message("${_result}")
  message(FATAL_ERROR "[  FAILED  ] ${CASE}; run it alone: ${PROGRAM} --gtest_filter=${CASE}")
endif()
