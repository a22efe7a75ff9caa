// Context switching of the process kernel.
#include "runtime/Tscri.h"

#include <ucontext.h>

#include <cfenv>
#include <cstdint>
#include <cstring>

#include "platform/plat.h"
#include "runtime/Tsmem.h"

#if defined(__SANITIZE_ADDRESS__)
#define TS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_ASAN 1
#endif
#endif

#if defined(TS_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

#if defined(__x86_64__) || defined(__aarch64__)
#define TS_HAVE_NATIVE 1
extern "C" void tsSwitchContext(void** saveSp, void* loadSp);
extern "C" void tsContextStart();
#endif

TCB* tsRunningTCB = nullptr;

namespace {

#if defined(TS_HAVE_NATIVE)
TS_SWITCH_MODE switchMode = TS_SWITCH_NATIVE;
#else
TS_SWITCH_MODE switchMode = TS_SWITCH_UCONTEXT;
#endif

// The scheduler's side of a switch.
void* schedSp = nullptr;
ucontext_t schedCtx;

// Per block: its machine stack, its ucontext and entry (ucontext mechanism only).
struct ProcStack {
    void* lo;
    size_t size;
};
ProcStack procStack[TS_MAX_TCB];
ucontext_t procCtx[TS_MAX_TCB];
TS_ENTRY procEntry[TS_MAX_TCB];

// ---- AddressSanitizer: every switch of stacks is announced ---------------------------
#if defined(TS_ASAN)
const void* schedStackBottom = nullptr;
size_t schedStackSize = 0;

inline void asanLeave(void** fakeSave, const void* bottom, size_t size) {
    __sanitizer_start_switch_fiber(fakeSave, bottom, size);
}
inline void asanArrive(void* fakeSave, const void** bottomOld, size_t* sizeOld) {
    __sanitizer_finish_switch_fiber(fakeSave, bottomOld, sizeOld);
}
#define TS_SCHED_BOTTOM schedStackBottom
#define TS_SCHED_SIZE schedStackSize
#else
inline void asanLeave(void**, const void*, size_t) {}
inline void asanArrive(void*, const void**, size_t*) {}
const void* dummyBottom = nullptr;
size_t dummySize = 0;
#define TS_SCHED_BOTTOM dummyBottom
#define TS_SCHED_SIZE dummySize
#endif

// Every process starts here, on its own stack.
[[noreturn]] void processStart(TS_ENTRY entry, void* work) {
    asanArrive(nullptr, &TS_SCHED_BOTTOM, &TS_SCHED_SIZE);
    // The native switch's initial frame already carries the default control state;
    // a made context carries its creator's.
    if (switchMode == TS_SWITCH_UCONTEXT) std::fesetenv(FE_DFL_ENV);
    entry(work);
    TSTerminateProcess();
}

void ucontextStart(int index) {
    processStart(procEntry[index], tsCtrlBlock[index].stackBase);
}

}  // namespace

int TSSwitchAvailable(TS_SWITCH_MODE mode) {
#if defined(TS_HAVE_NATIVE)
    if (mode == TS_SWITCH_NATIVE) return 1;
#endif
    return mode == TS_SWITCH_UCONTEXT ? 1 : 0;
}

int TSSelectSwitch(TS_SWITCH_MODE mode) {
    if (!TSSwitchAvailable(mode)) return 0;
    if (mode == switchMode) return 1;
    for (const TCB& t : tsCtrlBlock) {
        if (t.flag & TCB_USED) {
            plat::debugf("TS: the switch mechanism cannot change while processes exist\n");
            return 0;
        }
    }
    switchMode = mode;
    return 1;
}

TS_SWITCH_MODE TSGetSwitch() { return switchMode; }

int TSCreateContext(TCB* tcb, TS_ENTRY entry) {
    int index = tsBlockIndex(tcb);
    if (index < 0 || !entry) return 0;
    void* lo = nullptr;
    size_t size = 0;
    if (!tsMachineStack(tcb, &lo, &size)) return 0;
    procStack[index] = {lo, size};

#if defined(TS_HAVE_NATIVE)
    if (switchMode == TS_SWITCH_NATIVE) {
        uintptr_t top = (reinterpret_cast<uintptr_t>(lo) + size) & ~static_cast<uintptr_t>(15);
        auto put = [](uintptr_t at, uint64_t v) { std::memcpy(reinterpret_cast<void*>(at), &v, 8); };
        const uint64_t start = reinterpret_cast<uintptr_t>(&processStart);
        const uint64_t ent = reinterpret_cast<uintptr_t>(entry);
        const uint64_t work = reinterpret_cast<uintptr_t>(tcb->stackBase);
        const uint64_t trampoline = reinterpret_cast<uintptr_t>(&tsContextStart);
#if defined(__x86_64__)
        // Popped by the switch: control words, r15, r14 (work), r13 (entry),
        // r12 (start), rbx, rbp, then the return into tsContextStart. The start
        // routine is entered with the stack aligned as a call expects.
        uintptr_t frame = top - 72;
        const uint16_t fcw = 0x037F;    // x87: all exceptions masked, extended precision, nearest
        const uint32_t mxcsr = 0x1F80;  // SSE: all exceptions masked, nearest
        std::memset(reinterpret_cast<void*>(frame), 0, 72);
        std::memcpy(reinterpret_cast<void*>(frame), &fcw, 2);
        std::memcpy(reinterpret_cast<void*>(frame + 4), &mxcsr, 4);
        put(frame + 24, work);
        put(frame + 32, ent);
        put(frame + 40, start);
        put(frame + 64, trampoline);
#else
        // x19 (start), x20 (entry), x21 (work), x29 = 0, x30 = tsContextStart, FPCR 0.
        uintptr_t frame = top - 176;
        std::memset(reinterpret_cast<void*>(frame), 0, 176);
        put(frame + 0, start);
        put(frame + 8, ent);
        put(frame + 16, work);
        put(frame + 88, trampoline);
#endif
        tcb->stackPtr = reinterpret_cast<void*>(frame);
        return 1;
    }
#endif

    ucontext_t& uc = procCtx[index];
    if (getcontext(&uc) != 0) return 0;
    uc.uc_stack.ss_sp = lo;
    uc.uc_stack.ss_size = size;
    uc.uc_link = nullptr;
    procEntry[index] = entry;
    makecontext(&uc, reinterpret_cast<void (*)()>(&ucontextStart), 1, index);
    tcb->stackPtr = &uc;
    return 1;
}

void tsResume(TCB* tcb) {
    int index = tsBlockIndex(tcb);
    if (index < 0) return;
    tsRunningTCB = tcb;
    void* fake = nullptr;
    asanLeave(&fake, procStack[index].lo, procStack[index].size);
#if defined(TS_HAVE_NATIVE)
    if (switchMode == TS_SWITCH_NATIVE) {
        tsSwitchContext(&schedSp, tcb->stackPtr);
    } else
#endif
    {
        swapcontext(&schedCtx, &procCtx[index]);
    }
    asanArrive(fake, nullptr, nullptr);
    tsRunningTCB = nullptr;
}

void tsYieldToScheduler(TCB* tcb) {
    void* fake = nullptr;
    asanLeave(&fake, TS_SCHED_BOTTOM, TS_SCHED_SIZE);
#if defined(TS_HAVE_NATIVE)
    if (switchMode == TS_SWITCH_NATIVE) {
        tsSwitchContext(&tcb->stackPtr, schedSp);
    } else
#endif
    {
        swapcontext(&procCtx[tsBlockIndex(tcb)], &schedCtx);
    }
    asanArrive(fake, &TS_SCHED_BOTTOM, &TS_SCHED_SIZE);
}

void tsExitToScheduler(TCB* /*tcb*/) {
    // No fake-stack save: this stack is left for good.
    asanLeave(nullptr, TS_SCHED_BOTTOM, TS_SCHED_SIZE);
#if defined(TS_HAVE_NATIVE)
    if (switchMode == TS_SWITCH_NATIVE) {
        void* discard = nullptr;
        tsSwitchContext(&discard, schedSp);
    } else
#endif
    {
        setcontext(&schedCtx);
    }
    __builtin_trap();
}
