// Stored checkpoint lists of the replayed-game tests: one checkpoint a line
// (frame or cut time, then hashes), compared with a file under tests/, or
// written anew with KS_UPDATE_GOLDEN=1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kstest {

// 64-bit FNV-1a: the hash the checkpoints hold, chained from kFnvBasis over
// the bytes of each value or picture in turn.
constexpr uint64_t kFnvBasis = 14695981039346656037ull;
inline uint64_t fnv(uint64_t h, const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}

// With KS_UPDATE_GOLDEN=1 writes `header` (a '#' line) and `got` to `path` and
// returns true: the caller skips the rest of its test. Otherwise compares `got`
// line by line with the stored lines (blank and '#' lines are passed over),
// reports the first that differs and a count that differs as failures of the
// running test, and returns false.
bool writeOrCompareChecksums(const std::string& path, const std::string& header, const std::string& got);

}  // namespace kstest
