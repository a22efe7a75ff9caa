# Two CTest passes side by side on one build folder each generate their own
# data and read their own cases' results. A small build folder of its own
# (WORK) holds a CTest file made of the real pieces: the pass's folder
# (test_pass.cmake), the data fixture's generation (run_program.cmake's
# mkdata, of a stand-in generator that takes two seconds) with a test that
# reads the data, and a program's cases run as one group (test_shards.cmake
# and case_result.sh, on a stand-in program whose cases each read RUNNING for a
# second). The second pass starts while the first generates and runs its
# group: on one data folder and one results folder, the second would remove
# the first's half-made data, and the first would read a case the second runs
# as RUNNING. About six seconds, nearly all of them asleep.
#
#   cmake -DSOURCE_DIR=<the tests folder> -DWORK=<fresh folder> -P side_by_side.cmake
if(NOT SOURCE_DIR OR NOT WORK)
  message(FATAL_ERROR "SOURCE_DIR and WORK are needed")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The stand-in generator: it says what ks3030-mkdata says, writing a file a second.
file(WRITE ${WORK}/generate.sh [=[#!/bin/sh
out=$2
echo "ks3030-mkdata: [ 1/2] the fighters' models"
mkdir -p "$out/BIN" && sleep 1 && echo models > "$out/BIN/models.bin" || exit 1
echo "ks3030-mkdata: [ 2/2] the stages"
sleep 1 && echo stages > "$out/BIN/stages.bin" || exit 1
echo "ks3030-mkdata: wrote the data folder $out (2 files)"
]=])
# The stand-in test program: three cases, each RUNNING for a second, as
# tests/main/test_main.cpp leaves their result files.
file(WRITE ${WORK}/program.sh [=[#!/bin/sh
if [ "$1" = --gtest_list_tests ]; then printf 'Pass.\n  One\n  Two\n  Three\n'; exit 0; fi
mkdir -p "$KS_TEST_RESULTS"
for c in $(echo "${1#--gtest_filter=}" | tr ':' ' '); do
  echo RUNNING > "$KS_TEST_RESULTS/$c"
  sleep 1
  echo PASSED > "$KS_TEST_RESULTS/$c"
done
]=])
file(CHMOD ${WORK}/generate.sh ${WORK}/program.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

file(WRITE ${WORK}/CTestTestfile.cmake
  "set(KS_TEST_TMP_ROOT [==[${WORK}/tmp]==])\n"
  "include([==[${SOURCE_DIR}/test_pass.cmake]==])\n"
  "set(KS_PROGRAM [==[${WORK}/program.sh]==])\n"
  "set(KS_PROGRAM_NAME test_stand_in)\n"
  "set(KS_WORKDIR [==[${WORK}]==])\n"
  "set(KS_TEST_TMP [==[${WORK}/tmp]==])\n"
  "set(KS_COST_FILE [==[${WORK}/no_cost.txt]==])\n"
  "set(KS_ALONE_FILE [==[${WORK}/no_alone.txt]==])\n"
  "set(KS_SHARD_CASES 25)\n"
  "set(KS_CASE_SCRIPT [==[${SOURCE_DIR}/case_result.sh]==])\n"
  "set(KS_ENTRIES [==[${WORK}/test_stand_in_entries.cmake]==])\n"
  "include([==[${SOURCE_DIR}/test_shards.cmake]==])\n"
  "add_test(mkdata [==[${CMAKE_COMMAND}]==] [==[-DKS3030_MKDATA=${WORK}/generate.sh]==]"
  " \"-DDATA=\${KS_PASS}/data\" -DMODE=mkdata -P [==[${SOURCE_DIR}/run_program.cmake]==])\n"
  "set_tests_properties(mkdata PROPERTIES FIXTURES_SETUP data)\n"
  "add_test(reads_the_data test -f \"\${KS_PASS}/data/BIN/stages.bin\")\n"
  "set_tests_properties(reads_the_data PROPERTIES FIXTURES_REQUIRED data)\n")

# The second pass a second and a half after the first: halfway through the
# first's generation and its second case. CTest is the one beside this CMake.
get_filename_component(ctest ${CMAKE_COMMAND} DIRECTORY)
set(ctest "${ctest}/ctest")
execute_process(
  COMMAND sh -c "'${ctest}' -j4 > first.log 2>&1 & sleep 1.5; '${ctest}' -j4 > second.log 2>&1; s=$?; wait $!; f=$?; echo $f $s"
  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE statuses OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ ${WORK}/first.log first)
file(READ ${WORK}/second.log second)
if(NOT statuses STREQUAL "0 0" OR NOT first MATCHES "100% tests passed, 0 tests failed out of 6"
   OR NOT second MATCHES "100% tests passed, 0 tests failed out of 6")
  message(FATAL_ERROR "two passes side by side (exit statuses ${statuses}):\n"
    "--- the first:\n${first}\n--- the second:\n${second}")
endif()
message(STATUS "two passes side by side: both passed")
file(REMOVE_RECURSE ${WORK})
