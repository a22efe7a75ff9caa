// Group targets, jobs (kill, lock, unlock), the protection of major 0 and
// distributed events.
#include <algorithm>

#include "kernel_fixture.h"

namespace jobs_test {

using namespace kt;

namespace {

// On its first run: scratch[2] = TSDealJob(scratch[0], scratch[1]), or, with
// scratch[3] set, scratch[2] = TSDistributeEvent(scratch[0], scratch[1], 0) and
// scratch[4] = TSCountActiveProcess(scratch[0]). Then loops, logging each run.
void jobCaller(void* work) {
    Work* w = static_cast<Work*>(work);
    if (w->scratch[3]) {
        w->scratch[2] = TSDistributeEvent(w->scratch[0], w->scratch[1], 0);
        w->scratch[4] = TSCountActiveProcess(w->scratch[0]);
    } else {
        w->scratch[2] = TSDealJob(w->scratch[0], w->scratch[1]);
    }
    for (;;) {
        runs.push_back({w->tag, tsSysTime});
        TSNextProcess(1);
    }
}

// The population of the job tests: three major-0 processes (types 1, 36, 39), game
// processes of types 6 and 8 (two), every one with mask bit 2 except tag 12.
struct Population {
    std::vector<std::pair<int, Work*>> members;  // tag, work
};

Population populate() {
    Population p;
    const int members[][3] = {{1, 1, 0}, {36, 36, 0}, {39, 39, 0}, {6, 6, 32}, {8, 81, 30}, {8, 82, 30}};
    for (const auto& s : members) {
        Work* w = spawn(s[0], s[2], s[1], 1, 0, 1);
        blockOf(w)->evMask |= TS_EV_END;
        p.members.push_back({s[1], w});
    }
    Work* w = spawn(8, 30, 12, 1, 0, 1);  // no end bit in its mask
    p.members.push_back({12, w});
    return p;
}

std::vector<int> deadTags(const Population& p) {
    std::vector<int> out;
    for (const auto& [tag, w] : p.members) {
        if (blockOf(w)->flag & TCB_DEAD) out.push_back(tag);
    }
    return out;
}

struct JobCase {
    const char* name;
    int callerType;
    int callerMajor;
    int target;
    int expectedResult;
    std::vector<int> killed;  // tags; 100 is the caller
};

using KernelJobs = Kernel;

TEST_P(KernelJobs, KillByTargetCodeKeepsMajorZeroFromGameCallers) {
    const JobCase cases[] = {
        {"game caller, all game processes", 10, 64, TS_ALL_GAME, 4, {6, 81, 82, 12}},
        {"game caller, all others", 10, 64, TS_ALL_OTHERS, 4, {6, 81, 82, 12}},
        {"major-0 caller, all others", 1, 0, TS_ALL_OTHERS, 7, {1, 36, 39, 6, 81, 82, 12}},
        {"major-0 caller, all game processes", 1, 0, TS_ALL_GAME, 4, {6, 81, 82, 12}},
        {"game caller, a type", 10, 64, 8, 3, {81, 82, 12}},
        {"game caller, a major-0 type", 10, 64, 36, 0, {}},
        {"major-0 caller, a major-0 type", 39, 0, 36, 1, {36}},
        {"caller of type 8, its own type", 8, 30, TS_MY_TYPE, 3, {81, 82, 12}},
        {"game caller, itself", 10, 64, TS_MYSELF, 1, {100}},
        {"game caller, an unknown type", 10, 64, 57, 0, {}},
    };
    for (const JobCase& c : cases) {
        TSInit();
        runs.clear();
        Population p = populate();
        Work* caller = static_cast<Work*>(TSCreateProcess2(c.callerType, jobCaller, 0, c.callerMajor, nullptr));
        ASSERT_NE(caller, nullptr);
        caller->tag = 100;
        caller->scratch[0] = c.target;
        caller->scratch[1] = TS_JOB_KILL;
        p.members.push_back({100, caller});
        frame();                  // all skipped
        TSServeProcess();         // the caller kills during this pass
        EXPECT_EQ(caller->scratch[2], c.expectedResult) << c.name;
        std::vector<int> killed = c.killed;
        std::vector<int> dead = deadTags(p);
        std::sort(killed.begin(), killed.end());
        std::sort(dead.begin(), dead.end());
        EXPECT_EQ(dead, killed) << c.name;
        // Ended processes are counted until the sort frees them.
        EXPECT_EQ(TSCountActiveProcess(TS_ALL_OTHERS), 8) << c.name;
        EXPECT_EQ(TSSortProcess(), 8 - static_cast<int>(killed.size())) << c.name;
        // A process that kills itself runs on until its next yield.
        const bool callerRan = std::count(runs.begin(), runs.end(), Step{100, 1}) == 1;
        EXPECT_TRUE(callerRan) << c.name;
    }
}

TEST_P(KernelJobs, KillFromOutsideAPassReachesEveryone) {
    Population p = populate();
    frame();
    EXPECT_EQ(TSDealJob(TS_MYSELF, TS_JOB_KILL), 0);
    EXPECT_EQ(TSDealJob(TS_MY_TYPE, TS_JOB_KILL), 0);
    EXPECT_EQ(TSDealJob(TS_ALL_OTHERS, 0x99), 0);
    EXPECT_EQ(TSDealJob(TS_ALL_OTHERS, TS_JOB_KILL), 7);
    EXPECT_EQ(TSDealJob(TS_ALL_OTHERS, TS_JOB_KILL), 0);  // already dead
    EXPECT_EQ(TSServeProcess(), 0);
    EXPECT_EQ(TSSortProcess(), 0);
    EXPECT_EQ(tsFreePageCount(), TS_PAGES);
    EXPECT_EQ(tsFreeEventCount(), TS_MAX_EVENT);
}

TEST_P(KernelJobs, DistributedEndRequestReachesOnlyMasksWithTheEndBit) {
    const JobCase cases[] = {
        // Tag 12 lacks the end bit; major 0 is protected from a game caller.
        {"game caller, all others", 10, 64, TS_ALL_OTHERS, 3, {6, 81, 82}},
        {"major-0 caller, all others", 1, 0, TS_ALL_OTHERS, 6, {1, 36, 39, 6, 81, 82}},
        {"game caller, type 8", 10, 64, 8, 2, {81, 82}},
        {"game caller, type 1", 10, 64, 1, 0, {}},
    };
    for (const JobCase& c : cases) {
        TSInit();
        runs.clear();
        events.clear();
        Population p = populate();
        Work* caller = static_cast<Work*>(TSCreateProcess2(c.callerType, jobCaller, 0, c.callerMajor, nullptr));
        ASSERT_NE(caller, nullptr);
        caller->tag = 100;
        caller->scratch[0] = c.target;
        caller->scratch[1] = TS_EV_END;
        caller->scratch[3] = 1;
        frames(2);  // the caller distributes in its first pass
        EXPECT_EQ(caller->scratch[2], c.expectedResult) << c.name;
        frame();    // everyone has read what it received
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const TS_EVENT& e) { return e.kind == TS_EV_END; }),
                  static_cast<long>(c.killed.size()))
            << c.name;
    }
}

TEST_P(KernelJobs, CountHasNoMajorZeroProtection) {
    Population p = populate();
    Work* caller = static_cast<Work*>(TSCreateProcess2(10, jobCaller, 0, 64, nullptr));
    caller->tag = 100;
    caller->scratch[0] = 1;  // type 1
    caller->scratch[1] = TS_EV_END;
    caller->scratch[3] = 1;
    frames(2);
    EXPECT_EQ(caller->scratch[2], 0);  // no event for the protected master
    EXPECT_EQ(caller->scratch[4], 1);  // but it is counted
}

TEST_P(KernelJobs, LockAndUnlockWithTheirEvents) {
    Work* w = spawn(3, 20, 1, 1, 0, 1);
    ASSERT_NE(w, nullptr);
    w->maskOn = TS_EV_LOCKED | TS_EV_UNLOCKED;
    TCB* t = blockOf(w);
    frames(2);  // first run in frame 1
    events.clear();
    EXPECT_EQ(TSLockProcess(t), 1);
    EXPECT_EQ(TSLockProcess(t), 0);  // nested
    EXPECT_EQ(t->lock, 2);
    frames(4);  // runs once to take the lock event, then stays still
    EXPECT_EQ(runs, (std::vector<Step>{{1, 1}, {1, 2}}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TS_EV_LOCKED);
    EXPECT_EQ(t->sleep, 1);  // does not run down while locked
    EXPECT_EQ(TSUnlockProcess(t), 0);
    EXPECT_EQ(TSUnlockProcess(t), 1);
    EXPECT_EQ(TSUnlockProcess(t), 0);  // not locked
    events.clear();
    frame();
    EXPECT_EQ(runs.back(), (Step{1, 6}));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, TS_EV_UNLOCKED);
    EXPECT_EQ(events[1].kind, TS_EV_WAKE);
}

TEST_P(KernelJobs, LockWithoutMaskBitsQueuesNothingAndDealJobCountsTransitions) {
    Work* a = spawn(5, 20, 1, 1, 0, 1);
    Work* b = spawn(5, 20, 2, 1, 0, 1);
    ASSERT_TRUE(a && b);
    frames(2);
    EXPECT_EQ(TSDealJob(5, TS_JOB_LOCK), 2);
    EXPECT_EQ(TSDealJob(5, TS_JOB_LOCK), 0);
    runs.clear();
    frames(3);
    EXPECT_TRUE(runs.empty());  // no lock event without the mask bit
    EXPECT_EQ(TSDealJob(5, TS_JOB_UNLOCK), 0);
    EXPECT_EQ(TSDealJob(5, TS_JOB_UNLOCK), 2);
    frame();
    EXPECT_EQ(runs.size(), 2u);
}

TEST_P(KernelJobs, ALockedNewbornStaysSkippedUntilUnlocked) {
    Work* w = spawn(3, 20, 1);
    ASSERT_NE(w, nullptr);
    TSLockProcess(blockOf(w));
    frames(3);  // it holds its create event but keeps its skip flag
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(blockOf(w)->flag & TCB_SKIP);
    TSUnlockProcess(blockOf(w));
    frame();  // the sort clears the skip flag
    EXPECT_TRUE(runs.empty());
    frame();
    EXPECT_EQ(runs, (std::vector<Step>{{1, 4}}));
}

TEST_P(KernelJobs, DistributeJobCallsTheSelfJobOnlyForMyself) {
    static int others = 0, selves = 0;
    others = selves = 0;
    static int result[2];
    auto entry = [](void*) {
        result[0] = TSDistributeJob(TS_ALL_OTHERS, [](TCB*) { return ++others, 1; }, [](TCB*) { return ++selves, 1; });
        result[1] = TSDistributeJob(TS_MYSELF, [](TCB*) { return ++others, 1; }, [](TCB*) { return ++selves, 0; });
    };
    spawn(3, 20, 1);
    spawn(4, 20, 2);
    ASSERT_NE(TSCreateProcess2(3, entry, 0, 10, nullptr), nullptr);
    frames(2);
    EXPECT_EQ(result[0], 2);
    EXPECT_EQ(result[1], 0);  // ran, returned 0
    EXPECT_EQ(others, 2);
    EXPECT_EQ(selves, 1);
}

KT_INSTANTIATE(KernelJobs);

}  // namespace

}  // namespace jobs_test
