// The process kernel's services: creation, the pass and the sort, yields, events,
// group targets and jobs, hooks, the watchdog, FreeProcess and the error report.
#include "runtime/Tssvc.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plat.h"
#include "runtime/Tscri.h"
#include "runtime/Tsmem.h"
#include "runtime/tsStart.h"

uint32_t tsSysTime = 0;
int tsMinorPriority = 0x80;
int tsExecNo = -1;
TCB* tsNowRefTCB = nullptr;
int tsParentID = 0;
int tsInTTSFlag = 0;
int numOfServe = 0;
int tsIsOverLoad = 0;
uint32_t tsLastTime = 0;
int tsCatatonicTime = 0;
TS_DEBUG_HOOK tsDebugFunc = nullptr;
TS_ERROR_HOOK tsErrorReportFunc = nullptr;
TS_BREATH_HOOK tsRootBreathFunc = nullptr;

TCB* reportErrTCB = nullptr;
int reportErrIndex = 0;
int reportErrLoopFlag = 0;

namespace {

uint32_t tsSerial = 0;  // creation counter behind TS_HANDLE

inline int majorOf(const TCB* t) { return t->priority >> 8; }

// A block of the pool that holds a process (ended ones included).
inline bool liveBlock(const TCB* t) { return tsBlockIndex(t) >= 0 && (t->flag & TCB_USED); }

// Appends an event from the shared pool, stamped with the process being served and
// the frame. Kind 0 marks a free record, so it can never be queued.
int queueEvent(TCB* t, int kind, uintptr_t param) {
    if (!liveBlock(t)) return 0;
    TS_EVENT* e = tsAllocEvent();
    if (!e) return 0;
    e->kind = static_cast<uint16_t>(kind);
    e->sender = static_cast<uint16_t>(tsParentID);
    e->time = tsSysTime;
    e->param = param;
    tsQueueEvent(t, e);
    return 1;
}

// The wake event of a process whose sleep ran out: the block's own reserve record
// when its queue is empty or the record is free, a pool record otherwise.
void queueWake(TCB* t) {
    TS_EVENT* e = (!t->evHead || t->evReserve.kind == 0) ? &t->evReserve : tsAllocEvent();
    if (!e) return;
    e->kind = TS_EV_WAKE;
    e->sender = 0;
    e->time = tsSysTime;
    e->param = 0;
    tsQueueEvent(t, e);
}

void* createProcess(int type, TS_ENTRY entry, int stackBytes, int major, void* arg) {
    const unsigned id = type < 0 ? 0u - static_cast<unsigned>(type) : static_cast<unsigned>(type);
    int slot = -1;
    for (int i = 0; i < TS_MAX_TCB; ++i) {
        if (!tsTCBTable[i]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return nullptr;
    TCB* t = TSAllocateTCB();
    if (!t) return nullptr;
    t->id = static_cast<uint16_t>(id);
    t->evMask = 0;
    if (!queueEvent(t, TS_EV_CREATE, reinterpret_cast<uintptr_t>(arg))) {
        TSReleaseTCB(t);
        return nullptr;
    }
    if (!TSAllocateStack(t, stackBytes)) {
        TSReleaseTCB(t);
        return nullptr;
    }
    t->sleep = 1;
    t->lock = 0;
    if (!TSCreateContext(t, entry)) {
        TSReleaseTCB(t);
        return nullptr;
    }
    t->priority = static_cast<uint16_t>(((major & 0xFF) << 8) | (tsMinorPriority & 0xFF));
    t->evMask = TS_EV_WAKE | TS_EV_CREATE;
    t->flag = TCB_USED | TCB_FIRST | TCB_FPSTATE | (type >= 0 ? TCB_SKIP : 0);
    if (++tsSerial == 0) tsSerial = 1;
    t->serial = tsSerial;
    // The creator fills the work area in; it starts cleared, not with what the
    // previous owner of these pages left there.
    std::memset(t->stackBase, 0, t->stackSize);
    tsTCBTable[slot] = t;
    ++tsMinorPriority;
    return t->stackBase;
}

// The process making a call: the one being served, none outside a pass.
inline TCB* caller() { return tsInTTSFlag ? tsNowRefTCB : nullptr; }

// Visits every run-list entry that a target code names. With `protect`, a caller
// whose major is not 0 never reaches a process of major 0.
template <class F>
int forTargets(int target, bool protect, F&& visit) {
    TCB* self = caller();
    if (target == TS_MYSELF) return self ? visit(self) : 0;
    int code = target;
    if (target == TS_MY_TYPE) {
        if (!self) return 0;
        code = self->id;
    }
    const bool guard = protect && self && majorOf(self) != 0;
    int n = 0;
    for (TCB* t : tsTCBTable) {
        if (!t || t == self) continue;
        if (target == TS_ALL_GAME) {
            if (majorOf(t) == 0) continue;
        } else if (target != TS_ALL_OTHERS && static_cast<int>(t->id) != code) {
            continue;
        }
        if (guard && majorOf(t) == 0) continue;
        n += visit(t);
    }
    return n;
}

}  // namespace

// ---- start-up ------------------------------------------------------------------------

void TSInit() {
    if (tsRunningTCB || tsInTTSFlag) {
        plat::debugf("TS: TSInit refused during a pass\n");
        return;
    }
    TSInitMemory();
    tsInTTSFlag = 0;
    tsExecNo = -1;
    tsNowRefTCB = nullptr;
    tsParentID = 0;
    numOfServe = 0;
    tsIsOverLoad = 0;
    tsMinorPriority = 0x80;
    tsSysTime = 0;
    tsLastTime = 0;
    tsCatatonicTime = 0;
    tsDebugFunc = nullptr;
    tsErrorReportFunc = nullptr;
    tsRootBreathFunc = nullptr;
}

// ---- creation ------------------------------------------------------------------------

namespace {
const TS_TABLE* g_typeTable = nullptr;
}  // namespace

void TSSetTypeTable(const TS_TABLE* table) { g_typeTable = table; }

void* TSCreateProcess(int type, int stackBytes, int major, void* arg) {
    const unsigned id = type < 0 ? 0u - static_cast<unsigned>(type) : static_cast<unsigned>(type);
    if (id < 1 || id > static_cast<unsigned>(TS_TYPES) || g_typeTable == nullptr) {
        plat::debugf("TS: no process type %d\n", type);
        return nullptr;
    }
    const TS_TABLE& row = g_typeTable[id - 1];
    return createProcess(type, row.entry, stackBytes, major ? major : row.major, arg);
}

void* TSCreateProcess2(int type, TS_ENTRY entry, int stackBytes, int major, void* arg) {
    if (!entry) return nullptr;
    return createProcess(type, entry, stackBytes, major, arg);
}

// ---- the pass, the sort, yields --------------------------------------------------------

int TSServeProcess() {
    if (tsRunningTCB || tsInTTSFlag) {
        plat::debugf("TS: TSServeProcess called inside a pass; ignored\n");
        return 0;
    }
    tsInTTSFlag = 1;
    tsMinorPriority = 0x80;
    numOfServe = 0;
    for (int slot = 0; slot < TS_MAX_TCB; ++slot) {
        if (tsIsOverLoad) break;
        TCB* t = tsTCBTable[slot];
        if (!t) continue;
        tsExecNo = slot;
        tsNowRefTCB = t;
        tsParentID = t->id;
        if (t->flag & (TCB_SKIP | TCB_DEAD)) continue;
        if (t->lock) {
            // Locked: runs only to take its events; its sleep does not run down.
            if (!t->evHead) continue;
            t->sleep = 1;
        } else if (--t->sleep != 0) {
            // Still asleep: any queued event wakes it early.
            if (!t->evHead) continue;
            t->sleep = 1;
        } else if (t->evMask & TS_EV_WAKE) {
            queueWake(t);
        }
        if (tsDebugFunc) tsDebugFunc(t, slot, 0);
        ++numOfServe;
        t->flag &= static_cast<uint8_t>(~TCB_FIRST);
        tsResume(t);
    }
    tsExecNo = -1;
    tsNowRefTCB = nullptr;
    tsParentID = 0;
    tsInTTSFlag = 0;
    return numOfServe;
}

int TSSortProcess() {
    if (tsRunningTCB || tsInTTSFlag) {
        plat::debugf("TS: TSSortProcess called inside a pass; ignored\n");
        return 0;
    }
    TCB* list[TS_MAX_TCB];
    int n = 0;
    for (TCB*& slot : tsTCBTable) {
        TCB* t = slot;
        slot = nullptr;
        if (!t || !(t->flag & TCB_USED)) continue;
        if (t->flag & TCB_DEAD) {
            TSReleaseTCB(t);
            continue;
        }
        if (t->lock == 0) t->flag &= static_cast<uint8_t>(~TCB_SKIP);
        // Stable: after every block with an equal or smaller word.
        int pos = n;
        while (pos > 0 && list[pos - 1]->priority > t->priority) {
            list[pos] = list[pos - 1];
            --pos;
        }
        list[pos] = t;
        ++n;
    }
    // Minors become 0, 1, 2, ... in run order within each major, so processes
    // created during the next pass (minors from 0x80) sort after all older ones.
    int major = -1, minor = 0;
    for (int i = 0; i < n; ++i) {
        int m = list[i]->priority & 0xFF00;
        if (m != major) {
            major = m;
            minor = 0;
        }
        list[i]->priority = static_cast<uint16_t>(m | minor++);
        tsTCBTable[i] = list[i];
    }
    ++tsSysTime;
    return n;
}

void TSNextProcess(int frames) {
    TCB* t = tsRunningTCB;
    if (!t) {
        plat::debugf("TS: TSNextProcess called outside a process; ignored\n");
        return;
    }
    t->sleep = static_cast<uint16_t>(frames);
    if (tsDebugFunc) tsDebugFunc(t, tsExecNo, 1);
    tsYieldToScheduler(t);
}

void TSTerminateProcess() {
    TCB* t = tsRunningTCB;
    if (!t) {
        plat::debugf("TS: TSTerminateProcess called outside a process\n");
        std::abort();
    }
    t->flag |= TCB_DEAD;
    if (tsDebugFunc) tsDebugFunc(t, tsExecNo, 2);
    tsExitToScheduler(t);
}

// ---- events --------------------------------------------------------------------------

int TSGetEvent(TS_EVENT* ev) {
    TCB* t = caller();
    if (!t) return 0;
    TS_EVENT* e = t->evHead;
    if (!e) return 0;
    t->evHead = e->next;
    if (!t->evHead) t->evTail = nullptr;
    if (ev) *ev = *e;
    e->kind = 0;
    e->next = nullptr;
    return 1;
}

int TSThrowMyEvent() {
    TCB* t = caller();
    return t ? tsFreeEvents(t) : 0;
}

int TSThrowEvent(TCB* tcb) { return liveBlock(tcb) ? tsFreeEvents(tcb) : 0; }

int TSSetEvent(TCB* tcb, int kind, uintptr_t param) {
    if (static_cast<uint16_t>(kind) == 0) return 0;
    return queueEvent(tcb, kind, param);
}

int TSSetEvent2(TCB* tcb, int kind, uintptr_t param, int /*sender*/, uint32_t /*time*/) {
    // Sender and time are stamped as for TSSetEvent. A kind of 0 would put a record
    // that reads as free into a queue, where the pool would hand it out again.
    if (static_cast<uint16_t>(kind) == 0) {
        plat::debugf("TS: event of kind 0 refused\n");
        return 0;
    }
    return queueEvent(tcb, kind, param);
}

int TSSetEventMask(int on, int bits) {
    TCB* t = caller();
    if (!t) return 0;
    if (on) {
        t->evMask = static_cast<uint16_t>(t->evMask | bits);
    } else {
        t->evMask = static_cast<uint16_t>(t->evMask & ~bits);
    }
    return 1;
}

uintptr_t TSTakeArgument() {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    return ev.param;
}

int TSDistributeEvent(int target, int kind, uintptr_t param) {
    return forTargets(target, true, [&](TCB* t) {
        return (t->evMask & kind) ? TSSetEvent(t, kind, param) : 0;
    });
}

// ---- groups and jobs -----------------------------------------------------------------

TCB* TSGetTCBPointer() { return caller(); }

int TSCountActiveProcess(int target) {
    return forTargets(target, false, [](TCB*) { return 1; });
}

int TSDistributeJob(int target, TS_JOB job, TS_JOB selfJob) {
    if (target == TS_MYSELF) {
        return forTargets(target, true, [&](TCB* t) { return (selfJob && selfJob(t)) ? 1 : 0; });
    }
    return forTargets(target, true, [&](TCB* t) { return (job && job(t)) ? 1 : 0; });
}

int TSDealJob(int target, int job) {
    switch (job) {
    case TS_JOB_KILL:
        return TSDistributeJob(target, TSSuicideProcess, TSSuicideProcess);
    case TS_JOB_LOCK:
        return TSDistributeJob(target, TSLockProcess, TSLockProcess);
    case TS_JOB_UNLOCK:
        return TSDistributeJob(target, TSUnlockProcess, TSUnlockProcess);
    default:
        return 0;
    }
}

int TSSuicideProcess(TCB* tcb) {
    if (!liveBlock(tcb) || (tcb->flag & TCB_DEAD)) return 0;
    tcb->flag |= TCB_DEAD | TCB_SKIP;
    return 1;
}

int TSLockProcess(TCB* tcb) {
    if (!liveBlock(tcb) || tcb->lock == 0xFFFF) return 0;
    if (tcb->lock++ != 0) return 0;
    if (tcb->evMask & TS_EV_LOCKED) TSSetEvent(tcb, TS_EV_LOCKED, 0);
    return 1;
}

int TSUnlockProcess(TCB* tcb) {
    if (!liveBlock(tcb) || tcb->lock == 0) return 0;
    if (--tcb->lock != 0) return 0;
    if (tcb->evMask & TS_EV_UNLOCKED) TSSetEvent(tcb, TS_EV_UNLOCKED, 0);
    return 1;
}

TS_HANDLE TSGetHandle(TCB* tcb) {
    if (!liveBlock(tcb)) return 0;
    return (static_cast<TS_HANDLE>(tcb->serial) << 8) | static_cast<TS_HANDLE>(tsBlockIndex(tcb));
}

TCB* TSHandleToTCB(TS_HANDLE handle) {
    const uint64_t index = handle & 0xFF;
    const uint64_t serial = handle >> 8;
    if (serial == 0 || index >= static_cast<uint64_t>(TS_MAX_TCB)) return nullptr;
    TCB* t = &tsCtrlBlock[index];
    return ((t->flag & TCB_USED) && t->serial == serial) ? t : nullptr;
}

// ---- hooks and watchdog ----------------------------------------------------------------

void TSSetDebugHook(TS_DEBUG_HOOK fn) { tsDebugFunc = fn; }
void TSSetErrorReport(TS_ERROR_HOOK fn) { tsErrorReportFunc = fn; }
void TSSetRootBreath(TS_BREATH_HOOK fn) { tsRootBreathFunc = fn; }

void TSCheckCatatonicProcess() {
    if (tsSysTime != tsLastTime) {
        tsLastTime = tsSysTime;
        tsCatatonicTime = 0;
        return;
    }
    if (++tsCatatonicTime >= 600) {
        tsCatatonicTime = 0;
        if (tsErrorReportFunc) tsErrorReportFunc(tsNowRefTCB, tsExecNo, 2);
    }
}

// ---- FreeProcess ------------------------------------------------------------------------

void FreeProcess(void* work) {
    TS_EVENT ev;
    for (;;) {
        if (!TSGetEvent(&ev)) {
            TSNextProcess(1);
            continue;
        }
        if (ev.kind == TS_EV_CREATE) {
            TS_FREE_FUNC fn = reinterpret_cast<TS_FREE_FUNC>(ev.param);
            TCB* self = TSGetTCBPointer();
            TSThrowMyEvent();
            TSSetEvent(self, TS_EV_CREATE, 0);
            TSSetEvent(self, TS_EV_WAKE, 0);
            if (fn) fn(work);
            return;
        }
        if (ev.kind == TS_EV_END) return;
    }
}

// ---- error report -------------------------------------------------------------------------

void ReportError(TCB* tcb, int slot, int code) {
    if (code == 2) {
        reportErrTCB = tcb;
        reportErrIndex = slot;
        reportErrLoopFlag = 1;
    } else {
        const int now = static_cast<int>(tsSysTime);
        if (code == 0) {
            std::printf("STACK BROKEN at SysTime=%d\n", now);
        } else if (code == 1) {
            std::printf("STACK EMPTY at SysTime=%d\n", now);
        } else {
            std::printf("PROCESS FAULT at SysTime=%d\n", now);
        }
        std::printf("ID=%d, TCB=%08" PRIXPTR ", INDEX=%d\n", tcb ? static_cast<int>(tcb->id) : 0,
                    reinterpret_cast<uintptr_t>(tcb), slot);
    }
    std::printf("TASK FAILED IN MAIN\n");
    std::fflush(stdout);
    // Reported from a process's stack: leave at once, as every fatal exit does
    // (runtime/fatal.h), so nothing the program's own frames hold counts as lost.
    std::fflush(nullptr);
    std::quick_exit(1);
}
