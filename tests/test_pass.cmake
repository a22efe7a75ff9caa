# Read by CTest when it starts, before every other entry (the first of the
# TEST_INCLUDE_FILES of tests/CMakeLists.txt): the folder of this test pass,
# KS_PASS, named after the CTest process. It holds what the pass makes and
# reads back: the data folder ks3030_mkdata generates, the work folders of the
# whole-program checks (tests/programs.cmake) and the result files of the
# cases run a group at a time (tests/test_shards.cmake). So two passes on one
# build folder, side by side, never read or remove each other's. The folders of
# passes whose CTest has ended go here; the last pass's stay until the next
# pass starts.
#
# In: KS_TEST_TMP_ROOT (the build's tests/tmp). Out: KS_PASS.

file(READ_SYMLINK "/proc/self" _ks_ctest)
if(NOT _ks_ctest MATCHES "^[0-9]+$")
  # No process folder to name it after: a name of its own.
  string(RANDOM LENGTH 12 ALPHABET 0123456789 _ks_ctest)
endif()
set(KS_PASS "${KS_TEST_TMP_ROOT}/pass-${_ks_ctest}")
file(GLOB _ks_passes LIST_DIRECTORIES true "${KS_TEST_TMP_ROOT}/pass-*")
foreach(_ks_dir IN LISTS _ks_passes)
  string(REGEX REPLACE "^.*/pass-" "" _ks_pid "${_ks_dir}")
  # An ended pass's, or one an earlier CTest of this process id left.
  if(_ks_dir STREQUAL KS_PASS OR NOT IS_DIRECTORY "/proc/${_ks_pid}")
    file(REMOVE_RECURSE "${_ks_dir}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${KS_PASS}")
