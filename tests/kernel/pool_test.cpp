// Pools and their limits, stack-page accounting, and FreeProcess.
#include <cstring>

#include "kernel_fixture.h"
#include "runtime/tsTypes.h"

namespace pool_test {

using namespace kt;

namespace {

// Snapshot compared before and after a refused request. Owners are compared page by page, so a
// page left marked would show even if the free counts agreed.
struct PoolState {
    int blocks, events, pages;
    std::vector<uint8_t> owners;
    bool operator==(const PoolState& o) const {
        return blocks == o.blocks && events == o.events && pages == o.pages && owners == o.owners;
    }
};
PoolState poolState() {
    return {usedBlocks(), tsFreeEventCount(), tsFreePageCount(),
            std::vector<uint8_t>(tsMemBlkIndex, tsMemBlkIndex + TS_PAGES)};
}

using KernelPool = Kernel;

TEST_P(KernelPool, SixtyFifthProcessIsRefusedAndLeaksNothing) {
    for (int i = 0; i < TS_MAX_TCB; ++i) ASSERT_NE(spawn(3, 20, i), nullptr) << i;
    PoolState before = poolState();
    EXPECT_EQ(before.blocks, TS_MAX_TCB);
    EXPECT_EQ(TSCreateProcess(3, 0, 0, nullptr), nullptr);
    EXPECT_EQ(spawn(3, 20, 99), nullptr);
    EXPECT_EQ(poolState(), before);
    // All 64 run, in creation order.
    frames(2);
    // The first pass skips the newborns and the second runs each of them once, which makes one log
    // entry per process.
    EXPECT_EQ(runs.size(), static_cast<size_t>(TS_MAX_TCB));
}

struct StackCase {
    int bytes;
    int pages;  // 0: refused
};

TEST_P(KernelPool, StackRequestsRoundUpToPagesAndFailBeyondTheLargestRun) {
    // Zero bytes still get one page, and 4097 takes two. The last case is the largest int, where
    // adding a page size minus one to round up would overflow.
    const StackCase cases[] = {
        {0, 1}, {1, 1}, {4096, 1}, {4097, 2}, {8192, 2}, {TS_PAGES * TS_PAGE_SIZE, TS_PAGES},
        {TS_PAGES * TS_PAGE_SIZE + 1, 0}, {-1, 0}, {-4096, 0}, {0x7FFFFFFF, 0},
    };
    for (const StackCase& c : cases) {
        // A fresh pool per case puts the run at page 0 and leaves room for the request that takes
        // every page.
        TSInit();
        void* w = TSCreateProcess2(7, looper, c.bytes, 20, nullptr);
        if (c.pages == 0) {
            EXPECT_EQ(w, nullptr) << c.bytes;
            EXPECT_EQ(usedBlocks(), 0) << c.bytes;
            EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT) << c.bytes;
            continue;
        }
        ASSERT_NE(w, nullptr) << c.bytes;
        TCB* t = blockOf(w);
        EXPECT_EQ(t->stackSize, static_cast<uint32_t>(c.pages) * TS_PAGE_SIZE) << c.bytes;
        EXPECT_EQ(t->stackPage, 0) << c.bytes;
        EXPECT_EQ(w, tsMemoryBlock);
        EXPECT_EQ(tsFreePageCount(), TS_PAGES - c.pages) << c.bytes;
        EXPECT_EQ(tsMemBlkIndex[c.pages - 1], 7) << c.bytes;
    }
}

TEST_P(KernelPool, FirstFitRunsAndOwnerBytes) {
    void* a = TSCreateProcess2(5, looper, 4096, 20, nullptr);        // page 0
    void* b = TSCreateProcess2(0, looper, 8192, 20, nullptr);        // pages 1-2, type 0 -> 255
    void* c = TSCreateProcess2(-300, looper, 4096, 20, nullptr);     // page 3, id beyond a byte
    ASSERT_TRUE(a && b && c);
    // An owner byte of 0 means a free page, so type 0 is stored as 255. Type -300 has the id 300,
    // which does not fit a byte and becomes 255 too, while the block keeps the full id.
    EXPECT_EQ(std::vector<uint8_t>(tsMemBlkIndex, tsMemBlkIndex + 5), (std::vector<uint8_t>{5, 255, 255, 255, 0}));
    EXPECT_EQ(blockOf(c)->id, 300);
    TSSuicideProcess(blockOf(b));
    TSSortProcess();
    void* d = TSCreateProcess2(9, looper, 4096, 20, nullptr);   // first fit: page 1
    void* e = TSCreateProcess2(10, looper, 8192, 20, nullptr);  // the hole at 2 is too small
    ASSERT_TRUE(d && e);
    EXPECT_EQ(blockOf(d)->stackPage, 1);
    EXPECT_EQ(blockOf(e)->stackPage, 4);
    EXPECT_EQ(std::vector<uint8_t>(tsMemBlkIndex, tsMemBlkIndex + 7), (std::vector<uint8_t>{5, 9, 0, 255, 10, 10, 0}));
    // More than the largest free run is refused.
    PoolState before = poolState();
    EXPECT_EQ(tsLargestFreeRun(), TS_PAGES - 6);
    // The hole at page 2 and the tail from page 6 add up to TS_PAGES - 5 free pages, exactly the
    // request, but the longest run is one page shorter, and a stack needs adjacent pages.
    EXPECT_EQ(TSCreateProcess2(3, looper, (TS_PAGES - 5) * TS_PAGE_SIZE, 20, nullptr), nullptr);
    EXPECT_EQ(poolState(), before);
    EXPECT_NE(TSCreateProcess2(3, looper, (TS_PAGES - 6) * TS_PAGE_SIZE, 20, nullptr), nullptr);
}

TEST_P(KernelPool, WorkAreaStartsClearedAndKeepsWhatTheCreatorWrote) {
    Work* a = spawn(3, 20, 1, 1, 1);
    ASSERT_NE(a, nullptr);
    // Dirties the page so that zeros seen by the next owner prove clearing. Only scratch is
    // overwritten, since looper still needs the other fields.
    std::memset(a->scratch, 0xAB, sizeof a->scratch);
    frames(3);  // a ends; its page is freed
    Work* b = spawn(3, 20, 2);
    // Both must share the address, or the zero check would look at a page that was never dirtied.
    ASSERT_EQ(static_cast<void*>(b), static_cast<void*>(a));
    for (int v : b->scratch) EXPECT_EQ(v, 0);
    b->scratch[0] = 1234;
    frames(2);
    EXPECT_EQ(b->scratch[0], 1234);
    EXPECT_EQ(b->count, 1);
}

TEST_P(KernelPool, EmptyEventPoolRefusesCreationAndLeaksNothing) {
    Work* p = spawn(3, 20, 1);
    ASSERT_NE(p, nullptr);
    TCB* t = blockOf(p);
    ::testing::internal::CaptureStderr();
    int queued = 0;
    while (TSSetEvent(t, 0x40, queued)) ++queued;
    std::string err = ::testing::internal::GetCapturedStderr();
    // The process already holds its create event, so one record fewer than the pool size can be
    // queued.
    EXPECT_EQ(queued, TS_MAX_EVENT - 1);
    if (!getenv("KS_QUIET") && !getenv("KS_DEBUG_LOG")) {
        EXPECT_NE(err.find("event pool exhausted"), std::string::npos) << err;
    }
    PoolState before = poolState();
    // Creation needs a record for the create event, so both creating calls fail although blocks
    // and pages are still free.
    EXPECT_EQ(spawn(3, 20, 2), nullptr);
    EXPECT_EQ(TSCreateProcess(3, 0, 0, nullptr), nullptr);
    EXPECT_EQ(poolState(), before);
    // Events are lost but counted out of distributions.
    EXPECT_EQ(TSDistributeEvent(3, TS_EV_WAKE, 0), 0);
    EXPECT_EQ(TSThrowEvent(t), TS_MAX_EVENT);
    EXPECT_NE(spawn(3, 20, 2), nullptr);
}

// FreeProcess runs the function given as its creation argument.
void freeBody(void* work) {
    TS_EVENT ev;
    while (TSGetEvent(&ev)) events.push_back(ev);
    static_cast<Work*>(work)->scratch[0] = 77;
    runs.push_back({1, tsSysTime});
    // Sleeps two frames, so the second entry is logged in frame 3 after the first in frame 1.
    // Returning then ends the process.
    TSNextProcess(2);
    runs.push_back({2, tsSysTime});
}

TEST_P(KernelPool, FreeProcessRunsItsFunctionInAOnePageProcess) {
    void* w = TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(&freeBody));
    ASSERT_NE(w, nullptr);
    TCB* t = blockOf(w);
    EXPECT_EQ(t->stackSize, 4096u);
    EXPECT_EQ(tsMemBlkIndex[t->stackPage], 3);
    EXPECT_EQ(t->priority >> 8, 112);
    frames(5);
    EXPECT_EQ(runs, (std::vector<Step>{{1, 1}, {2, 3}}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, TS_EV_CREATE);
    // The creation argument was the function's address, but the create event that the function
    // itself reads carries 0.
    EXPECT_EQ(events[0].param, 0u);
    EXPECT_EQ(events[1].kind, TS_EV_WAKE);
    EXPECT_EQ(static_cast<Work*>(w)->scratch[0], 77);  // its own work area
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0);       // ended when the function returned
    EXPECT_EQ(tsFreePageCount(), TS_PAGES);
    EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT);
}

struct FreeCase {
    const char* name;
    std::vector<int> kinds;  // queued after its create event was thrown away; 8 carries the function
    bool runsFunction;
};

TEST_P(KernelPool, FreeProcessTakesItsEventsInOrder) {
    const FreeCase cases[] = {
        {"end request first", {TS_EV_END, TS_EV_CREATE}, false},
        {"other kinds ignored", {0x40, TS_EV_WAKE, TS_EV_CREATE}, true},
        {"empty queue: waits", {}, false},
    };
    for (const FreeCase& c : cases) {
        TSInit();
        runs.clear();
        void* w = TSCreateProcess(PROC_FREE, 0, 0, nullptr);
        ASSERT_NE(w, nullptr);
        TCB* t = blockOf(w);
        // Removes the create event with its null function, so the kinds queued next decide what
        // happens.
        TSThrowEvent(t);
        for (int k : c.kinds) TSSetEvent(t, k, k == TS_EV_CREATE ? reinterpret_cast<uintptr_t>(&freeBody) : 0);
        frames(3);
        EXPECT_EQ(!runs.empty(), c.runsFunction) << c.name;
        const bool ended = !(tsTCBTable[0] && tsTCBTable[0] == t);
        // Only the end-request case has two kinds. With three kinds, freeBody runs in frame 1 and
        // sleeps until frame 3, but just frames 0 to 2 are played, so its process is still listed.
        // With no events the process waits and stays listed too.
        EXPECT_EQ(ended, c.kinds.size() == 2) << c.name;
    }
}

TEST_P(KernelPool, FreeProcessWithoutAFunctionSimplyEnds) {
    ASSERT_NE(TSCreateProcess(PROC_FREE, 0, 0, nullptr), nullptr);
    frames(3);
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0);
}

KT_INSTANTIATE(KernelPool);

}  // namespace

}  // namespace pool_test
