// The cooperative process kernel.
//
// All game logic runs as processes of this kernel, in the program's only game
// thread. A process is a function that runs on a stack of its own, does one
// frame's work and yields with TSNextProcess for a number of frames; when it is
// chosen again it continues right after that call with its locals and its
// floating-point control state intact. The frame loop calls TSServeProcess once
// per frame (every ready process runs once, in ascending priority) and then
// TSSortProcess (ended processes are freed, the run list is re-sorted and the
// frame counter tsSysTime advances).
//
// Nothing is allocated at run time: control blocks, events and stack pages come
// from fixed pools (64 blocks, 128 events, 256 pages of 4 KiB). The pages are the
// accounting that decides whether a process fits and hold its work area; each
// process also runs on a real machine stack, proportional to its page count and
// guarded below, reserved once when the kernel starts (see Tsmem.h).
#pragma once

#include <cstdint>

struct TCB;

// A queued event, 16 bytes in the original layout; the parameter and the link are
// pointer-sized here because a parameter may carry a pointer.
struct TS_EVENT {
    uint16_t kind;     // 0 = free record
    uint16_t sender;   // type id of the process being served when queued, 0 outside a pass
    uint32_t time;     // tsSysTime when queued
    uintptr_t param;   // a number or a pointer
    TS_EVENT* next;    // next event of the same queue
};

// Entry function of a process: receives its work area, ends the process by returning.
using TS_ENTRY = void (*)(void* work);
// Job function of TSDistributeJob: receives a block, returns non-zero when it acted.
using TS_JOB = int (*)(TCB* tcb);
// Hooks.
using TS_DEBUG_HOOK = void (*)(TCB* tcb, int slot, int stage);   // stage 0 run, 1 yield, 2 end
using TS_ERROR_HOOK = void (*)(TCB* tcb, int slot, int code);    // code 2 watchdog
using TS_BREATH_HOOK = void (*)(void);

// Process control block, fields in order.
struct TCB {
    uint8_t flag;          // TCB_* bits below
    uint16_t id;           // type id (1..57 for table types)
    uint16_t priority;     // major << 8 | minor; the run list is sorted by this word
    uint16_t sleep;        // passes to wait before the process is due again
    uint16_t lock;         // non-zero while locked
    int16_t stackPage;     // first page of its stack run
    uint32_t stackSize;    // bytes, a multiple of 4096
    void* stackBase;       // lowest address of its pages: the work area
    void* stackPtr;        // saved machine context (stack pointer, or the context record)
    TS_EVENT* evHead;      // event queue, a singly linked FIFO
    TS_EVENT* evTail;
    uint16_t evMask;       // kinds that wake events and distributed events may add
    TS_EVENT evReserve;    // the reserve record used for wake events
    uint32_t serial;       // creation number of the block's current process (see TS_HANDLE)
};

enum : uint8_t {
    TCB_USED = 0x01,      // in use
    TCB_DEAD = 0x02,      // ended or killed, freed at the next sort
    TCB_SKIP = 0x04,      // not run until the next sort clears it
    TCB_FIRST = 0x08,     // never run yet
    TCB_FPSTATE = 0x10,   // keep the floating-point state across yields
};

// Event kinds.
enum : uint16_t {
    TS_EV_WAKE = 0x01,
    TS_EV_END = 0x02,
    TS_EV_CREATE = 0x08,
    TS_EV_LOCKED = 0x10,
    TS_EV_UNLOCKED = 0x20,
};

// Job codes of TSDealJob.
enum : int {
    TS_JOB_KILL = 0x04,
    TS_JOB_LOCK = 0x10,
    TS_JOB_UNLOCK = 0x20,
};

// Target codes of TSDistributeEvent, TSDistributeJob and TSCountActiveProcess; any
// other value means every process of that type id except the caller.
enum : int {
    TS_ALL_OTHERS = (int)0x80000001,   // every listed process except the caller
    TS_MYSELF = (int)0x80000002,       // the caller alone
    TS_MY_TYPE = (int)0x80000003,      // every other process of the caller's type
    TS_ALL_GAME = (int)0x80000004,     // every process except the caller whose major is not 0
};

// Process types (runtime/tsTypes.h): row n-1 of the type table is type n.
struct TS_TABLE {
    TS_ENTRY entry;
    int major;
};
constexpr int TS_TYPES = 57;
// The table TSCreateProcess creates from: the program's tsTable, handed over
// once before the first process is made (TS_TYPES rows). Without a table no
// process can be made by type.
void TSSetTypeTable(const TS_TABLE* table);

// Pool sizes.
constexpr int TS_MAX_TCB = 64;
constexpr int TS_MAX_EVENT = 128;
constexpr int TS_PAGES = 256;
constexpr int TS_PAGE_SIZE = 4096;

// Kernel state readable by game code.
extern uint32_t tsSysTime;       // frame counter, +1 per sort
extern int tsMinorPriority;      // next minor priority (0x80 at the start of each pass)
extern int tsExecNo;             // run-list slot being served, -1 outside a pass
extern TCB* tsNowRefTCB;         // block being served, null outside a pass
extern int tsParentID;           // type id of the slot being visited, 0 outside a pass
extern int tsInTTSFlag;          // 1 during a pass
extern int numOfServe;           // processes run in the current pass
extern int tsIsOverLoad;         // non-zero: a pass runs nothing further
extern uint32_t tsLastTime;      // watchdog: tsSysTime at its last change
extern int tsCatatonicTime;      // watchdog: calls since tsSysTime last moved
extern TS_DEBUG_HOOK tsDebugFunc;
extern TS_ERROR_HOOK tsErrorReportFunc;
extern TS_BREATH_HOOK tsRootBreathFunc;

// ---- start-up --------------------------------------------------------------------
void TSInit();

// Context-switch mechanism. TS_SWITCH_NATIVE is the kernel's own switch (x86-64 and
// aarch64), TS_SWITCH_UCONTEXT the portable makecontext/swapcontext one. Choose
// before TSInit or whenever no process exists; returns 1 when the mechanism is
// available and now selected, 0 otherwise (nothing changes then). The native
// switch is the default where it is compiled in.
enum TS_SWITCH_MODE : int { TS_SWITCH_NATIVE = 0, TS_SWITCH_UCONTEXT = 1 };
int TSSelectSwitch(TS_SWITCH_MODE mode);
TS_SWITCH_MODE TSGetSwitch();
int TSSwitchAvailable(TS_SWITCH_MODE mode);

// ---- processes -------------------------------------------------------------------
// type 1..57 (negative: runs later in the current pass), stack bytes, major priority
// (0: the table's), argument (the first event's parameter). Returns the work area,
// or null when no slot, block, event or stack run is free.
void* TSCreateProcess(int type, int stackBytes, int major, void* arg);
// The same with an explicit entry; the major priority is used as given.
void* TSCreateProcess2(int type, TS_ENTRY entry, int stackBytes, int major, void* arg);

int TSServeProcess();          // one pass; returns how many processes ran
int TSSortProcess();           // frees dead processes, re-sorts; returns how many remain
void TSNextProcess(int frames);  // yield: due again after that many passes (0: on an event)

// ---- events ----------------------------------------------------------------------
int TSGetEvent(TS_EVENT* ev);
int TSThrowMyEvent();
int TSThrowEvent(TCB* tcb);
int TSSetEvent(TCB* tcb, int kind, uintptr_t param);
int TSSetEvent2(TCB* tcb, int kind, uintptr_t param, int sender, uint32_t time);
int TSSetEventMask(int on, int bits);
int TSDistributeEvent(int target, int kind, uintptr_t param);

// ---- groups and jobs -------------------------------------------------------------
TCB* TSGetTCBPointer();
int TSCountActiveProcess(int target);
int TSDistributeJob(int target, TS_JOB job, TS_JOB selfJob);
int TSDealJob(int target, int job);
int TSSuicideProcess(TCB* tcb);
int TSLockProcess(TCB* tcb);
int TSUnlockProcess(TCB* tcb);

// A block is reused from its pool once its process has been freed, so a pointer to
// it kept across frames may come to name another process. A handle names the
// process itself: it resolves to the block while that process is listed (ended
// but not yet freed included) and to null afterwards.
using TS_HANDLE = uint64_t;
TS_HANDLE TSGetHandle(TCB* tcb);          // 0 for null or a free block
TCB* TSHandleToTCB(TS_HANDLE handle);

// ---- hooks and watchdog ----------------------------------------------------------
void TSSetDebugHook(TS_DEBUG_HOOK fn);
void TSSetErrorReport(TS_ERROR_HOOK fn);
void TSSetRootBreath(TS_BREATH_HOOK fn);
void TSCheckCatatonicProcess();

// ---- internal operations (also used by the kernel's tests) -------------------------
TCB* TSAllocateTCB();
int TSReleaseTCB(TCB* tcb);
void TSInitMemory();
[[noreturn]] void TSTerminateProcess();

// ---- the kernel's own process type and the program's error report ------------------
// FreeProcess (type 3): runs the function given as its creation argument, with its
// own work area, after queuing itself a fresh create (parameter 0) and wake event.
void FreeProcess(void* work);
using TS_FREE_FUNC = void (*)(void* work);

// The error-report hook start-up installs: prints the report to standard output
// and ends the program with exit status 1.
[[noreturn]] void ReportError(TCB* tcb, int slot, int code);
extern TCB* reportErrTCB;     // code 2: the block and slot the watchdog named
extern int reportErrIndex;
extern int reportErrLoopFlag; // code 2: an endless loop was detected

