# One case's CTest entry when its group ran it (tests/test_shards.cmake): the
# result file the case left (tests/main/test_main.cpp) says whether it passed.
# A shell of the system's, with built-ins only: an entry costs a millisecond,
# and there are over two thousand.
# Arguments: the result file, the case's name, its test program.
if [ ! -f "$1" ]; then
  echo "$2: no result (its group did not run it); run it alone: $3 --gtest_filter=$2"
  exit 1
fi
IFS= read -r first < "$1"
case "$first" in
  PASSED) echo "[       OK ] $2"; exit 0 ;;
  SKIPPED) echo "[  SKIPPED ] $2"; exit 0 ;;
esac
while IFS= read -r line; do echo "$line"; done < "$1"
echo "[  FAILED  ] $2; run it alone: $3 --gtest_filter=$2"
exit 1
