/*
 * Supplies the logging process and the block lookups that the kernel tests share. A test spawns
 * loopers, drives frames, then compares the two global logs they append to with the expected
 * order. Setup picks the switch mechanism given as the test parameter and empties both logs, so a
 * test sees just its own entries.
 */
#include "kernel_fixture.h"

namespace kt {

std::vector<Step> runs;
std::vector<TS_EVENT> events;

void looper(void* work) {
    Work* w = static_cast<Work*>(work);
    if (w->maskOn) TSSetEventMask(1, w->maskOn);
    if (w->maskOff) TSSetEventMask(0, w->maskOff);
    for (;;) {
        runs.push_back({w->tag, tsSysTime});
        if (w->collect) {
            TS_EVENT ev;
            while (TSGetEvent(&ev)) events.push_back(ev);
        }
        ++w->count;
        if (w->maxRuns && w->count >= w->maxRuns) return;
        TSNextProcess(w->yield);
    }
}

Work* spawn(int type, int major, int tag, int yield, int maxRuns, int collect) {
    Work* w = static_cast<Work*>(TSCreateProcess2(type, looper, 4096, major, nullptr));
    if (w) {
        w->tag = tag;
        w->yield = yield;
        w->maxRuns = maxRuns;
        w->collect = collect;
    }
    return w;
}

TCB* blockOf(void* work) {
    // The work area starts at the stack base, so its address identifies the block until the sort
    // frees it.
    for (TCB& t : tsCtrlBlock) {
        if ((t.flag & TCB_USED) && t.stackBase == work) return &t;
    }
    return nullptr;
}

int usedBlocks() {
    int n = 0;
    for (const TCB& t : tsCtrlBlock) n += (t.flag & TCB_USED) ? 1 : 0;
    return n;
}

std::vector<int> tagsIn(uint32_t frame) {
    std::vector<int> out;
    for (const Step& r : runs) {
        if (r.frame == frame) out.push_back(r.tag);
    }
    return out;
}

void Kernel::SetUp() {
    // A change of mechanism is refused while processes exist, so the kernel is reset first.
    TSInit();
    ASSERT_EQ(TSSelectSwitch(GetParam()), 1);
    TSInit();
    runs.clear();
    events.clear();
}

void Kernel::TearDown() {
    TSInit();
    TSSelectSwitch(TS_SWITCH_NATIVE);
}

std::string switchName(const ::testing::TestParamInfo<TS_SWITCH_MODE>& info) {
    return info.param == TS_SWITCH_NATIVE ? "Native" : "Ucontext";
}

}  // namespace kt
