// Stacks and floating-point state of processes, for both switch mechanisms.
#include <csignal>
#include <cfenv>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "kernel_fixture.h"

namespace context_test {

using namespace kt;

namespace {

constexpr unsigned kFlushToZero = 0x8000;  // MXCSR FTZ

unsigned mxcsrBits() {
#if defined(__x86_64__)
    return _mm_getcsr() & kFlushToZero;
#else
    return 0;
#endif
}

int x87Rounding() {
#if defined(__x86_64__)
    unsigned short cw = 0;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return (cw >> 10) & 3;  // 0 nearest, 1 down, 2 up, 3 toward zero
#else
    return -1;
#endif
}

// Rounding mode as the arithmetic sees it: 1/3 rounds up under FE_UPWARD.
bool dividesUpward() {
    volatile double one = 1.0, three = 3.0;
    double q = one / three;
    return q > 0.33333333333333331483;
}

// Changes its floating-point state, yields, checks it on return.
void fpChanger(void* work) {
    Work* w = static_cast<Work*>(work);
    w->scratch[0] = fegetround();
    w->scratch[1] = static_cast<int>(mxcsrBits());
    fesetround(FE_UPWARD);
#if defined(__x86_64__)
    _mm_setcsr(_mm_getcsr() | kFlushToZero);
#endif
    TSNextProcess(1);
    w->scratch[2] = fegetround();
    w->scratch[3] = static_cast<int>(mxcsrBits());
    w->scratch[4] = x87Rounding();
    w->scratch[5] = dividesUpward();
    TSNextProcess(1);
    w->scratch[6] = fegetround();
}

// Runs after the changer in each pass and records what it sees.
void fpWatcher(void* work) {
    Work* w = static_cast<Work*>(work);
    for (int i = 0; i < 3; ++i) {
        w->scratch[i] = fegetround() | static_cast<int>(mxcsrBits()) | (dividesUpward() ? 0x10000 : 0);
        TSNextProcess(1);
    }
}

using KernelContext = Kernel;

TEST_P(KernelContext, FloatingPointStateIsKeptPerProcess) {
    // The scheduler's own state differs from the fresh state processes start with.
    ASSERT_EQ(fesetround(FE_DOWNWARD), 0);
    Work* a = static_cast<Work*>(TSCreateProcess2(3, fpChanger, 0, 10, nullptr));
    Work* b = static_cast<Work*>(TSCreateProcess2(4, fpWatcher, 0, 20, nullptr));
    ASSERT_TRUE(a && b);
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(fegetround(), FE_DOWNWARD) << "frame " << i;
        EXPECT_EQ(mxcsrBits(), 0u);
    }
    fesetround(FE_TONEAREST);
    EXPECT_EQ(a->scratch[0], FE_TONEAREST);  // fresh on its first run
    EXPECT_EQ(a->scratch[1], 0);
    EXPECT_EQ(a->scratch[2], FE_UPWARD);     // intact after the yield
#if defined(__x86_64__)
    EXPECT_EQ(a->scratch[3], static_cast<int>(kFlushToZero));
    EXPECT_EQ(a->scratch[4], 2);  // x87 rounding up as well
#endif
    EXPECT_EQ(a->scratch[5], 1);
    EXPECT_EQ(a->scratch[6], FE_UPWARD);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b->scratch[i], FE_TONEAREST) << "watcher run " << i;
}

// Recurses with a sizeable frame, yields at the bottom, and sums on the way back.
int deep(int n, int tag) {
    volatile char buf[512];
    buf[0] = static_cast<char>(tag);
    buf[511] = static_cast<char>(n);
    if (n == 0) {
        TSNextProcess(1);
        return buf[0] == tag ? 0 : -1000000;
    }
    int below = deep(n - 1, tag);
    return below + (buf[0] == tag ? static_cast<unsigned char>(buf[511]) : -1000000);
}

void deepTask(void* work) {
    Work* w = static_cast<Work*>(work);
    char text[64];
    std::snprintf(text, sizeof text, "%f %e %s", 3.25, 1e-300, "ok");
    w->scratch[0] = std::strcmp(text, "3.250000 1.000000e-300 ok") == 0;
    w->scratch[1] = deep(w->scratch[2], w->tag);
}

TEST_P(KernelContext, DeepRecursionFitsAndSurvivesYields) {
    // 2 pages of 4 KiB as accounted; the machine stack is far larger.
    Work* a = static_cast<Work*>(TSCreateProcess2(3, deepTask, 8192, 20, nullptr));
    Work* b = static_cast<Work*>(TSCreateProcess2(3, deepTask, 8192, 20, nullptr));
    ASSERT_TRUE(a && b);
    a->tag = 11;
    a->scratch[2] = 150;  // about 80 KiB of frames
    b->tag = 22;
    b->scratch[2] = 120;
    frames(2);  // both at the bottom, suspended
    EXPECT_EQ(TSCountActiveProcess(3), 2);
    frame();
    EXPECT_EQ(a->scratch[0], 1);
    EXPECT_EQ(a->scratch[1], 150 * 151 / 2);
    EXPECT_EQ(b->scratch[1], 120 * 121 / 2);
    EXPECT_EQ(TSCountActiveProcess(3), 0);
}

volatile int keepGoing = 1;

// Leaves frames with locals (and their sanitizer markings) on its stack, then is
// killed while suspended.
int leaveFrames(int n) {
    char local[200];
    std::memset(local, n, sizeof local);
    if (n == 0) {
        while (keepGoing) TSNextProcess(1);
        return 0;
    }
    return leaveFrames(n - 1) + local[n % 200];
}

void leaver(void*) { leaveFrames(60); }

// Another layout over the same memory.
int overwrite(int n) {
    unsigned char local[72];
    std::memset(local, n, sizeof local);
    if (n == 0) return local[0];
    return overwrite(n - 1) + local[n % 72];
}

void overwriter(void* work) { static_cast<Work*>(work)->scratch[0] = overwrite(200); }

TEST_P(KernelContext, AKilledProcesssStackIsReusedCleanly) {
    for (int round = 0; round < 3; ++round) {
        void* w = TSCreateProcess2(3, leaver, 4096, 20, nullptr);
        ASSERT_NE(w, nullptr);
        frames(3);
        EXPECT_EQ(TSDealJob(3, TS_JOB_KILL), 1);
        TSSortProcess();
        Work* o = static_cast<Work*>(TSCreateProcess2(4, overwriter, 4096, 20, nullptr));
        ASSERT_EQ(static_cast<void*>(o), w);  // same pages, same machine stack
        frames(2);
        EXPECT_EQ(o->scratch[0], 200 * 201 / 2);
        EXPECT_EQ(TSCountActiveProcess(4), 0);
    }
}

int bottomless(int n) {
    volatile char buf[1024];
    buf[0] = static_cast<char>(n);
    if (!keepGoing) return 0;
    return bottomless(n + 1) + buf[0];
}
void bottomlessTask(void*) { bottomless(0); }

using KernelContextDeathTest = Kernel;

TEST_P(KernelContextDeathTest, StackOverflowFaultsOnTheGuardPage) {
    auto overflow = [] {
        TSCreateProcess2(3, bottomlessTask, 4096, 20, nullptr);
        frames(3);
    };
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_DEATH(overflow(), "stack-overflow");
#else
    EXPECT_EXIT(overflow(), ::testing::KilledBySignal(SIGSEGV), "");
#endif
}

TEST_P(KernelContext, MachineStacksLieOutsideThePagePool) {
    void* base = nullptr;
    size_t size = 0, guard = 0;
    tsMachineArena(&base, &size, &guard);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(size, TS_MSTACK_SCALE * TS_PAGES);
    auto lo = reinterpret_cast<uintptr_t>(base);
    auto pool = reinterpret_cast<uintptr_t>(tsMemoryBlock);
    EXPECT_TRUE(lo + size <= pool || pool + sizeof tsMemoryBlock <= lo);
    // A process's locals live in the arena, its work area in the pool.
    static uintptr_t local = 0;
    auto probe = [](void*) { local = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); };
    void* w = TSCreateProcess2(3, probe, 4096, 20, nullptr);
    ASSERT_NE(w, nullptr);
    frames(2);
    EXPECT_GE(local, lo + guard);
    EXPECT_LT(local, lo + TS_MSTACK_SCALE);
}

KT_INSTANTIATE(KernelContext);
KT_INSTANTIATE(KernelContextDeathTest);

}  // namespace

}  // namespace context_test
