// The error report and the watchdog.
#include <unistd.h>

#include <cinttypes>
#include <cstdio>

#include "kernel_fixture.h"
#include "runtime/tsTypes.h"

namespace report_test {

using namespace kt;

namespace {

struct ReportCase {
    int code;
    const char* head;  // empty: code 2 prints only the last line
};

// The report goes to standard output; the death test reads standard error, so
// the child sends one to the other.
[[noreturn]] void reportToStderr(TCB* t, int slot, int code) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // ReportError must end the process, since returning from a noreturn function is undefined
    // behaviour.
    ReportError(t, slot, code);
}

TEST(KernelReportDeathTest, ReportErrorPrintsItsTextsAndExitsWithOne) {
    const ReportCase cases[] = {
        {0, "STACK BROKEN at SysTime=42\n"},
        {1, "STACK EMPTY at SysTime=42\n"},
        {3, "PROCESS FAULT at SysTime=42\n"},
        {-1, "PROCESS FAULT at SysTime=42\n"},
        {2, ""},
    };
    TSInit();
    void* w = TSCreateProcess(PROC_DRAW, 0, 0, nullptr);
    ASSERT_NE(w, nullptr);
    TCB* t = blockOf(w);
    tsSysTime = 42;
    for (const ReportCase& c : cases) {
        std::string expected = c.head;
        if (*c.head) {
            char line[128];
            // The 08 is a minimum width, so a longer 64-bit address is printed in full.
            std::snprintf(line, sizeof line, "ID=%d, TCB=%08" PRIXPTR ", INDEX=5\n", int(PROC_DRAW),
                          reinterpret_cast<uintptr_t>(t));
            expected += line;
        }
        expected += "TASK FAILED IN MAIN\n";
        // The child exits while the parent goes on to the next case. The text is matched as a
        // regular expression, and the anchors make an extra line fail, which is what shows that
        // code 2 prints the last line alone.
        EXPECT_EXIT(reportToStderr(t, 5, c.code), ::testing::ExitedWithCode(1), "^" + expected + "$")
            << c.code;
    }
    TSInit();
}

TEST(KernelReport, WatchdogReportsAfter600CallsWithoutAFrame) {
    // Static because a lambda passed as a plain function pointer cannot capture. It keeps its
    // contents if the test is repeated, hence the clear.
    static std::vector<std::vector<int>> reports;
    reports.clear();
    TSInit();
    TSSetErrorReport([](TCB* t, int slot, int code) { reports.push_back({t ? 1 : 0, slot, code}); });
    for (int i = 0; i < 599; ++i) TSCheckCatatonicProcess();
    EXPECT_TRUE(reports.empty());
    TSCheckCatatonicProcess();
    EXPECT_EQ(reports, (std::vector<std::vector<int>>{{0, -1, 2}}));
    for (int i = 0; i < 600; ++i) TSCheckCatatonicProcess();  // the count restarted
    EXPECT_EQ(reports.size(), 2u);
    // Frames moving keep it quiet.
    for (int i = 0; i < 2000; ++i) {
        // A sort every 500 calls keeps the count below 600. Without it, 2000 calls would add three
        // reports.
        if (i % 500 == 0) TSSortProcess();
        TSCheckCatatonicProcess();
    }
    EXPECT_EQ(reports.size(), 2u);
    // Without a hook nothing happens.
    TSInit();
    // 1200 is twice 600, so a count that restarts at 600 is back at 0.
    for (int i = 0; i < 1200; ++i) TSCheckCatatonicProcess();
    EXPECT_EQ(tsCatatonicTime, 0);
}

TEST(KernelReport, InitClearsHooksAndState) {
    TSInit();
    TSSetDebugHook([](TCB*, int, int) {});
    TSSetErrorReport(ReportError);
    TSSetRootBreath([] {});
    // The process takes a block and pages, and the full frame advances the clock, which gives the
    // second reset something to undo.
    TSCreateProcess(PROC_MOTHER, 8192, 0, nullptr);
    TSServeProcess();
    TSSortProcess();
    TSInit();
    EXPECT_EQ(tsDebugFunc, nullptr);
    EXPECT_EQ(tsErrorReportFunc, nullptr);
    EXPECT_EQ(tsRootBreathFunc, nullptr);
    EXPECT_EQ(tsSysTime, 0u);
    EXPECT_EQ(tsMinorPriority, 0x80);
    EXPECT_EQ(tsExecNo, -1);
    EXPECT_EQ(usedBlocks(), 0);
    EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT);
    EXPECT_EQ(tsFreePageCount(), TS_PAGES);
    // Checked on used and unused blocks alike, since the reserve record supplies wake events
    // without drawing on the pool.
    for (const TCB& t : tsCtrlBlock) EXPECT_EQ(t.evReserve.kind, 1);
}

}  // namespace

}  // namespace report_test
