// Creation, first runs, priority order, the sort, sleeping and waking.
#include "kernel_fixture.h"
#include "runtime/tsTypes.h"

namespace schedule_test {

using namespace kt;

namespace {

// Creates one child on its first run (type, major and tag from scratch[0..2]),
// then behaves as a looper.
void parentTask(void* work) {
    Work* w = static_cast<Work*>(work);
    runs.push_back({w->tag, tsSysTime});
    Work* c = static_cast<Work*>(TSCreateProcess2(w->scratch[0], looper, 4096, w->scratch[1], nullptr));
    if (c) c->tag = w->scratch[2];
    for (;;) {
        TSNextProcess(1);
        runs.push_back({w->tag, tsSysTime});
    }
}

Work* spawnParent(int type, int major, int tag, int childType, int childMajor, int childTag) {
    Work* w = static_cast<Work*>(TSCreateProcess2(type, parentTask, 4096, major, nullptr));
    if (w) {
        w->tag = tag;
        w->scratch[0] = childType;
        w->scratch[1] = childMajor;
        w->scratch[2] = childTag;
    }
    return w;
}

using KernelSchedule = Kernel;

TEST_P(KernelSchedule, RootCreatedBeforeTheFirstPassRunsInTheSecondFrame) {
    ASSERT_NE(spawn(1, 0, 1), nullptr);
    EXPECT_EQ(TSServeProcess(), 0);
    EXPECT_EQ(TSSortProcess(), 1);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(TSServeProcess(), 1);
    TSSortProcess();
    EXPECT_EQ(runs, (std::vector<Step>{{1, 1}}));
}

TEST_P(KernelSchedule, TableTypeTakesItsRowsMajorAndEntry) {
    // Type 24 has major 80; its entry is not built yet and ends at once.
    void* w = TSCreateProcess(PROC_SHOOT_SPARK_RAIN, 0, 0, nullptr);
    ASSERT_NE(w, nullptr);
    TCB* t = blockOf(w);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->priority >> 8, 80);
    EXPECT_EQ(t->id, PROC_SHOOT_SPARK_RAIN);
    // An explicit major wins over the row's.
    void* w2 = TSCreateProcess(PROC_SHOOT_SPARK_RAIN, 0, 5, nullptr);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(blockOf(w2)->priority >> 8, 5);
    frame();
    EXPECT_EQ(TSServeProcess(), 2);
    EXPECT_EQ(TSCountActiveProcess(PROC_SHOOT_SPARK_RAIN), 2);  // ended but listed until the sort
    EXPECT_EQ(TSSortProcess(), 0);
    EXPECT_EQ(tsFreePageCount(), TS_PAGES);
    EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT);
}

TEST_P(KernelSchedule, TypesOutsideTheTableAreRefused) {
    for (int type : {0, PROC_TH_DEMO2 + 1, -(PROC_TH_DEMO2 + 1), -1000000, static_cast<int>(0x80000000)}) {
        EXPECT_EQ(TSCreateProcess(type, 0, 0, nullptr), nullptr) << type;
    }
    EXPECT_EQ(usedBlocks(), 0);
}

struct ChildCase {
    const char* name;
    int childType;
    int childMajor;
    std::vector<Step> expected;  // parent 1 (major 50, created outside a pass), child 2
};

class KernelChild : public Kernel {};

TEST_P(KernelChild, PositiveChildRunsNextFrameNegativeChildInTheSamePass) {
    const ChildCase cases[] = {
        // Lower major: next frame it runs before its parent.
        {"positive, lower major", 5, 10, {{1, 1}, {2, 2}, {1, 2}}},
        {"positive, higher major", 5, 90, {{1, 1}, {1, 2}, {2, 2}}},
        // Negative type: later in the same pass whatever its priority, then sorted.
        {"negative, lower major", -5, 10, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
        {"negative, higher major", -5, 90, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
    };
    for (const ChildCase& c : cases) {
        TSInit();
        runs.clear();
        ASSERT_NE(spawnParent(4, 50, 1, c.childType, c.childMajor, 2), nullptr);
        frames(3);
        EXPECT_EQ(runs, c.expected) << c.name;
        // The child's type id is the absolute value.
        EXPECT_EQ(TSCountActiveProcess(5), 1) << c.name;
    }
}

TEST_P(KernelSchedule, EqualMajorsRunInCreationOrderAfterOlderOnesAndMinorsAreRenumbered) {
    Work* a = spawn(3, 50, 1);
    Work* b = spawn(3, 10, 2);
    Work* c = spawnParent(3, 50, 3, 3, 10, 5);  // creates 5 (major 10) in its first pass
    Work* d = spawn(3, 10, 4);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(blockOf(a)->priority, 0x3280);
    EXPECT_EQ(blockOf(d)->priority, 0x0A83);
    frame();
    EXPECT_EQ(blockOf(b)->priority, 0x0A00);
    EXPECT_EQ(blockOf(d)->priority, 0x0A01);
    EXPECT_EQ(blockOf(a)->priority, 0x3200);
    EXPECT_EQ(blockOf(c)->priority, 0x3201);
    EXPECT_EQ(tsTCBTable[0], blockOf(b));
    EXPECT_EQ(tsTCBTable[3], blockOf(c));
    EXPECT_EQ(tsTCBTable[4], nullptr);

    frame();
    EXPECT_EQ(tagsIn(1), (std::vector<int>{2, 4, 1, 3}));
    // 5 was created during the pass with minor 0x80: after the sort it follows
    // every older process of its major.
    EXPECT_EQ(tsTCBTable[2]->priority, 0x0A02);
    frame();
    EXPECT_EQ(tagsIn(2), (std::vector<int>{2, 4, 5, 1, 3}));
    EXPECT_EQ(tsMinorPriority, 0x80);
}

TEST_P(KernelSchedule, MajorsAbove127KeepTheirPlaceThroughTheSort) {
    ASSERT_NE(spawn(3, 200, 1), nullptr);
    ASSERT_NE(spawn(3, 127, 2), nullptr);
    ASSERT_NE(spawn(3, 72, 3), nullptr);
    frames(4);
    EXPECT_EQ(tagsIn(3), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(tsTCBTable[2]->priority, 0xC800);
}

TEST_P(KernelSchedule, FirstEventsAreCreateWithTheArgumentThenWake) {
    int arg = 0;
    void* w = TSCreateProcess2(9, looper, 0, 40, &arg);
    ASSERT_NE(w, nullptr);
    static_cast<Work*>(w)->collect = 1;
    static_cast<Work*>(w)->tag = 1;
    frames(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, TS_EV_CREATE);
    EXPECT_EQ(events[0].param, reinterpret_cast<uintptr_t>(&arg));
    EXPECT_EQ(events[0].sender, 0);  // created outside a pass
    EXPECT_EQ(events[0].time, 0u);
    EXPECT_EQ(events[1].kind, TS_EV_WAKE);
    EXPECT_EQ(events[1].sender, 0);
    EXPECT_EQ(events[1].time, 1u);
}

// Logs each run; takes its events; returns on an end request (logging -tag).
void sleeper(void* work) {
    Work* w = static_cast<Work*>(work);
    TSThrowMyEvent();
    TSSetEventMask(1, TS_EV_END);
    for (;;) {
        runs.push_back({w->tag, tsSysTime});
        TSNextProcess(w->yield);
        TS_EVENT ev;
        while (TSGetEvent(&ev)) {
            if (ev.kind == TS_EV_END) {
                runs.push_back({-w->tag, tsSysTime});
                return;
            }
        }
    }
}

TEST_P(KernelSchedule, YieldOfThreeFramesAndAnEndRequestWakingItEarly) {
    Work* w = static_cast<Work*>(TSCreateProcess2(12, sleeper, 0, 20, nullptr));
    ASSERT_NE(w, nullptr);
    w->tag = 1;
    w->yield = 3;
    frames(8);
    EXPECT_EQ(runs, (std::vector<Step>{{1, 1}, {1, 4}, {1, 7}}));

    // Queued meanwhile, an end request makes it run in the next pass.
    runs.clear();
    frame();  // frame 8: asleep
    EXPECT_EQ(TSDistributeEvent(12, TS_EV_END, 0), 1);
    frame();
    EXPECT_EQ(runs, (std::vector<Step>{{-1, 9}}));
    EXPECT_EQ(TSCountActiveProcess(12), 0);
}

TEST_P(KernelSchedule, YieldOfZeroWaitsForAnEvent) {
    Work* w = spawn(3, 20, 1, 0, 0, 1);
    ASSERT_NE(w, nullptr);
    frames(100);
    EXPECT_EQ(runs, (std::vector<Step>{{1, 1}}));
    EXPECT_EQ(TSSetEvent(blockOf(w), 0x40, 7), 1);
    frame();
    EXPECT_EQ(runs.back(), (Step{1, 100}));
    ASSERT_EQ(events.back().kind, 0x40);
    EXPECT_EQ(events.back().param, 7u);
    // Without events the count wraps: due again after 65536 passes.
    runs.clear();
    frames(65535);
    EXPECT_TRUE(runs.empty());
    frame();
    EXPECT_EQ(runs, (std::vector<Step>{{1, 100 + 65536}}));
    EXPECT_EQ(events.back().kind, TS_EV_WAKE);
}

TEST_P(KernelSchedule, AProcessThatTakesItsEventsUsesNoPoolRecords) {
    // Its wake events come from the block's reserve record once its queue is empty.
    ASSERT_NE(spawn(3, 20, 1, 1, 0, 1), nullptr);
    frames(3);
    const int free = tsFreeEventCount();
    EXPECT_EQ(free, TS_MAX_EVENT);
    frames(20);
    EXPECT_EQ(tsFreeEventCount(), free);
    EXPECT_EQ(runs.size(), 22u);
}

TEST_P(KernelSchedule, AProcessThatNeverTakesItsEventsDrainsThePool) {
    // Keeps wake in its mask, never reads: one more pool record per frame.
    ASSERT_NE(spawn(3, 20, 1), nullptr);
    EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT - 1);  // its create event
    frames(11);
    EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT - 11);
    ::testing::internal::CaptureStderr();
    frames(TS_MAX_EVENT);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(tsFreeEventCount(), 0);
    // A developer's assertion, once per dry spell, naming the holder.
    if (!getenv("KS_QUIET")) {
        EXPECT_NE(err.find("event pool exhausted"), std::string::npos) << err;
        EXPECT_NE(err.find("type 3 holds 128"), std::string::npos) << err;
        EXPECT_EQ(err.find("event pool exhausted"), err.rfind("event pool exhausted")) << err;
    }
    // Every other process's events are lost from now on, and nothing can be created.
    EXPECT_EQ(spawn(3, 20, 2), nullptr);
    EXPECT_EQ(runs.size(), 11u + TS_MAX_EVENT - 1);  // it still runs every frame
}

TEST_P(KernelSchedule, DebugHookSeesRunYieldAndEnd) {
    static std::vector<std::vector<int>> seen;
    seen.clear();
    TSSetDebugHook([](TCB* t, int slot, int stage) { seen.push_back({t->id, slot, stage, (int)tsSysTime}); });
    ASSERT_NE(spawn(3, 30, 1), nullptr);
    ASSERT_NE(spawn(7, 20, 2, 1, 2), nullptr);  // ends on its second run
    frames(4);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{
                        {7, 0, 0, 1}, {7, 0, 1, 1}, {3, 1, 0, 1}, {3, 1, 1, 1},
                        {7, 0, 0, 2}, {7, 0, 2, 2}, {3, 1, 0, 2}, {3, 1, 1, 2},
                        {3, 0, 0, 3}, {3, 0, 1, 3}}));
}

TEST_P(KernelSchedule, SortFreesEndedProcessesAndHandlesGoStale) {
    Work* a = spawn(3, 20, 1, 1, 1);  // ends on its first run
    Work* b = spawn(3, 20, 2);
    ASSERT_TRUE(a && b);
    TCB* ta = blockOf(a);
    TS_HANDLE ha = TSGetHandle(ta);
    TS_HANDLE hb = TSGetHandle(blockOf(b));
    EXPECT_NE(ha, 0u);
    frame();
    TSServeProcess();
    EXPECT_TRUE(ta->flag & TCB_DEAD);
    EXPECT_EQ(TSHandleToTCB(ha), ta);  // ended, still listed
    EXPECT_EQ(TSSortProcess(), 1);
    EXPECT_EQ(TSHandleToTCB(ha), nullptr);
    EXPECT_EQ(TSHandleToTCB(hb), blockOf(b));
    // The freed block is reused by the next process; the old handle stays stale
    // and a stale pointer cannot queue into a free block.
    Work* c = spawn(3, 20, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(blockOf(c), ta);
    EXPECT_EQ(TSHandleToTCB(ha), nullptr);
    EXPECT_EQ(TSHandleToTCB(TSGetHandle(ta)), ta);
    TSSuicideProcess(ta);
    TSSortProcess();
    const int free = tsFreeEventCount();
    EXPECT_EQ(TSSetEvent(ta, 0x40, 0), 0);
    EXPECT_EQ(TSSetEvent2(ta, 0x40, 0, 0, 0), 0);
    EXPECT_EQ(tsFreeEventCount(), free);
    EXPECT_EQ(TSGetHandle(ta), 0u);
}

TEST_P(KernelSchedule, PassAndSortCalledFromAProcessAreRefused) {
    static int served = -1, sorted = -1;
    auto nested = [](void*) {
        served = TSServeProcess();
        sorted = TSSortProcess();
    };
    ASSERT_NE(TSCreateProcess2(3, nested, 0, 10, nullptr), nullptr);
    ASSERT_NE(spawn(3, 20, 1), nullptr);
    frames(3);
    EXPECT_EQ(served, 0);
    EXPECT_EQ(sorted, 0);
    EXPECT_EQ(runs, (std::vector<Step>{{1, 1}, {1, 2}}));
    EXPECT_EQ(tsSysTime, 3u);
}

TEST_P(KernelSchedule, CallsOutsideAPassChangeNothing) {
    Work* w = spawn(3, 20, 1);
    ASSERT_NE(w, nullptr);
    TS_EVENT ev{};
    EXPECT_EQ(TSGetEvent(&ev), 0);
    EXPECT_EQ(TSThrowMyEvent(), 0);
    EXPECT_EQ(TSSetEventMask(1, 0x40), 0);
    EXPECT_EQ(TSGetTCBPointer(), nullptr);
    EXPECT_EQ(TSCountActiveProcess(TS_MYSELF), 0);
    EXPECT_EQ(TSCountActiveProcess(TS_MY_TYPE), 0);
    EXPECT_EQ(TSCountActiveProcess(TS_ALL_OTHERS), 1);
    TSNextProcess(1);  // not a process: ignored
    EXPECT_EQ(blockOf(w)->evMask, TS_EV_WAKE | TS_EV_CREATE);
    EXPECT_EQ(blockOf(w)->evHead->kind, TS_EV_CREATE);
    EXPECT_EQ(tsExecNo, -1);
    EXPECT_EQ(tsParentID, 0);
}

TEST_P(KernelSchedule, SetEvent2StampsLikeSetEventAndRefusesKindZero) {
    Work* w = spawn(3, 20, 1);
    ASSERT_NE(w, nullptr);
    TCB* t = blockOf(w);
    TSThrowEvent(t);
    EXPECT_EQ(TSSetEvent(t, 0, 1), 0);
    EXPECT_EQ(TSSetEvent2(t, 0, 1, 9, 99), 0);
    EXPECT_EQ(TSSetEvent2(t, 0x40, 5, 9, 99), 1);
    ASSERT_NE(t->evHead, nullptr);
    EXPECT_EQ(t->evHead->kind, 0x40);
    EXPECT_EQ(t->evHead->sender, 0);
    EXPECT_EQ(t->evHead->time, tsSysTime);
    EXPECT_EQ(t->evHead->next, nullptr);
    EXPECT_EQ(TSThrowEvent(t), 1);
    EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT);
}

TEST_P(KernelSchedule, SwitchMechanismIsFixedWhileProcessesExist) {
    ASSERT_NE(spawn(3, 20, 1), nullptr);
    const TS_SWITCH_MODE other = GetParam() == TS_SWITCH_NATIVE ? TS_SWITCH_UCONTEXT : TS_SWITCH_NATIVE;
    EXPECT_EQ(TSSelectSwitch(other), 0);
    EXPECT_EQ(TSGetSwitch(), GetParam());
    EXPECT_EQ(TSSelectSwitch(GetParam()), 1);
}

KT_INSTANTIATE(KernelSchedule);
KT_INSTANTIATE(KernelChild);

}  // namespace

}  // namespace schedule_test
