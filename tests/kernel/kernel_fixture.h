// Shared fixture of the process-kernel tests: every behaviour test runs once per
// context-switch mechanism.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Tsmem.h"
#include "runtime/Tssvc.h"

namespace kt {

// One entry of the run log: which process ran, in which frame.
struct Step {
    int tag;
    uint32_t frame;
    bool operator==(const Step& o) const { return tag == o.tag && frame == o.frame; }
};
inline std::ostream& operator<<(std::ostream& os, const Step& r) {
    return os << "{" << r.tag << "@" << r.frame << "}";
}

extern std::vector<Step> runs;
extern std::vector<TS_EVENT> events;  // events taken by processes that collect them

// The work area of the test processes; the creator fills it in after creation.
struct Work {
    int tag;
    int yield;       // frames passed to TSNextProcess
    int maxRuns;     // ends after this many runs (0: never)
    int collect;     // take every queued event into `events` on each run
    int count;       // runs so far
    int maskOn;      // bits added to the event mask on the first run
    int maskOff;     // bits removed from it on the first run
    int scratch[8];  // per-test data
};

// A process that logs each run, optionally takes its events, and yields.
void looper(void* work);

// Creates a looper with explicit type and major; returns its work area.
Work* spawn(int type, int major, int tag, int yield = 1, int maxRuns = 0, int collect = 0);

// The block whose work area is `work`.
TCB* blockOf(void* work);

inline void frame() {
    TSServeProcess();
    TSSortProcess();
}
inline void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

int usedBlocks();
std::vector<int> tagsIn(uint32_t frame);

class Kernel : public ::testing::TestWithParam<TS_SWITCH_MODE> {
protected:
    void SetUp() override;
    void TearDown() override;
};

std::string switchName(const ::testing::TestParamInfo<TS_SWITCH_MODE>& info);

}  // namespace kt

#define KT_INSTANTIATE(suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Switch, suite,                                                \
                             ::testing::Values(TS_SWITCH_NATIVE, TS_SWITCH_UCONTEXT), \
                             kt::switchName)
