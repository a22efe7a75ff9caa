/*
 * Keeps a test's checkpoint text in step with a stored file by reading both as streams in one pass
 * and stopping at the first mismatch, so later differences go unreported.
 */
#include "support/checksum_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kstest {

bool writeOrCompareChecksums(const std::string& path, const std::string& header, const std::string& got) {
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        std::ofstream(path) << header << "\n" << got;
        return true;
    }
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "missing " << path << " (KS_UPDATE_GOLDEN=1 writes it)";
        return false;
    }
    std::string want, line;
    std::istringstream gotIn(got);
    while (std::getline(in, want)) {
        // Only the stored side is filtered, before a line of got is taken: with "# h", "10 a"
        // stored, "10 a" in got meets "10 a". A blank or '#' line inside got would be compared as
        // a checkpoint and fail.
        if (want.empty() || want[0] == '#') continue;
        if (!std::getline(gotIn, line)) {
            ADD_FAILURE() << "fewer checkpoints than stored in " << path;
            return false;
        }
        if (line != want) {
            ADD_FAILURE() << "the first checkpoint that differs from " << path << ":\n  got  " << line
                          << "\n  want " << want << "\nif the change is intended, run with KS_UPDATE_GOLDEN=1";
            return false;
        }
    }
    if (std::getline(gotIn, line)) ADD_FAILURE() << "more checkpoints than stored in " << path;
    // False even when everything matched; the outcome lies in the recorded failures, not in this
    // value.
    return false;
}

}  // namespace kstest
