// Stored checkpoint lists of the replayed-game tests: one checkpoint a line
// (frame or cut time, then hashes), compared with a file under tests/, or
// written anew with KS_UPDATE_GOLDEN=1.
#pragma once

#include <string>

namespace kstest {

// With KS_UPDATE_GOLDEN=1 writes `header` (a '#' line) and `got` to `path` and
// returns true: the caller skips the rest of its test. Otherwise compares `got`
// line by line with the stored lines (blank and '#' lines are passed over),
// reports the first that differs and a count that differs as failures of the
// running test, and returns false.
bool writeOrCompareChecksums(const std::string& path, const std::string& header, const std::string& got);

}  // namespace kstest
