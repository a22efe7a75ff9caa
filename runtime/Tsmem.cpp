// The process kernel's pools: control blocks, run list, event records, stack pages
// and the machine-stack arena.
#include "runtime/Tsmem.h"

#include <cstring>

#include "platform/memory.h"
#include "platform/plat.h"

#if defined(__SANITIZE_ADDRESS__) || defined(KS_SANITIZE)
#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#define TS_ASAN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#define TS_ASAN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#endif
#endif
#endif
#ifndef TS_ASAN_UNPOISON
#define TS_ASAN_UNPOISON(p, n) ((void)(p), (void)(n))
#define TS_ASAN_POISON(p, n) ((void)(p), (void)(n))
#endif

TCB tsCtrlBlock[TS_MAX_TCB];
TCB* tsTCBTable[TS_MAX_TCB];
TS_EVENT tsEvents[TS_MAX_EVENT];
alignas(TS_PAGE_SIZE) uint8_t tsMemoryBlock[TS_PAGES * TS_PAGE_SIZE];
uint8_t tsMemBlkIndex[TS_PAGES];

namespace {

// Set while the pool is dry, so that one dry spell is reported once.
bool eventsDry = false;

// The machine-stack arena: reserved once, never returned.
uint8_t* arena = nullptr;
size_t arenaSize = 0;
size_t guardSize = 0;
bool arenaFailed = false;
bool guarded[TS_PAGES];

bool reserveArena() {
    if (arena) return true;
    if (arenaFailed) return false;
    guardSize = plat::pageSize();
    if (guardSize > TS_MSTACK_SCALE / 2) {
        plat::debugf("TS: system page size %zu too large for the process stacks\n", guardSize);
        arenaFailed = true;
        return false;
    }
    arenaSize = TS_MSTACK_SCALE * TS_PAGES;
    void* p = plat::reserveStackMemory(arenaSize);
    if (p == nullptr) {
        plat::debugf("TS: cannot reserve %zu bytes of process stacks; no process can be created\n",
                     arenaSize);
        arenaFailed = true;
        return false;
    }
    arena = static_cast<uint8_t*>(p);
    std::memset(guarded, 0, sizeof guarded);
    return true;
}

bool protectSlot(int page, bool guard) {
    if (guarded[page] == guard) return true;
    uint8_t* at = arena + static_cast<size_t>(page) * TS_MSTACK_SCALE;
    if (!plat::guardMemory(at, guardSize, guard)) {
        plat::debugf("TS: cannot %s the stack guard of page %d\n", guard ? "set" : "lift", page);
        return false;
    }
    guarded[page] = guard;
    return true;
}

}  // namespace

int tsBlockIndex(const TCB* tcb) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(tcb);
    const uintptr_t base = reinterpret_cast<uintptr_t>(tsCtrlBlock);
    if (at < base) return -1;
    const uintptr_t off = at - base;
    if (off % sizeof(TCB) != 0 || off / sizeof(TCB) >= static_cast<uintptr_t>(TS_MAX_TCB)) return -1;
    return static_cast<int>(off / sizeof(TCB));
}

void TSInitMemory() {
    for (TS_EVENT& e : tsEvents) e = TS_EVENT{};
    for (TCB& t : tsCtrlBlock) {
        t = TCB{};
        t.evReserve.kind = 1;  // busy until first used and freed
    }
    for (TCB*& s : tsTCBTable) s = nullptr;
    std::memset(tsMemBlkIndex, 0, sizeof tsMemBlkIndex);
    eventsDry = false;
    reserveArena();
}

TCB* TSAllocateTCB() {
    for (TCB& t : tsCtrlBlock) {
        if (!(t.flag & TCB_USED)) {
            t.flag = TCB_USED;
            t.stackBase = nullptr;
            t.evHead = nullptr;
            t.evTail = nullptr;
            return &t;
        }
    }
    return nullptr;
}

int TSReleaseTCB(TCB* tcb) {
    if (!tcb || !(tcb->flag & TCB_USED)) return 0;
    tsFreeEvents(tcb);
    tsFreeStack(tcb);
    tcb->flag = 0;
    return 1;
}

// ---- events ------------------------------------------------------------------------

TS_EVENT* tsAllocEvent() {
    for (TS_EVENT& e : tsEvents) {
        if (e.kind == 0) {
            eventsDry = false;
            return &e;
        }
    }
    if (!eventsDry) {
        eventsDry = true;
        // A developer's aid: the usual cause is a process that keeps wake events in
        // its mask and never takes its events. Name the biggest holder.
        int worstId = 0, worstCount = 0;
        for (TCB& t : tsCtrlBlock) {
            if (!(t.flag & TCB_USED)) continue;
            int n = 0;
            for (TS_EVENT* e = t.evHead; e; e = e->next) ++n;
            if (n > worstCount) {
                worstCount = n;
                worstId = t.id;
            }
        }
        plat::debugf("TS: ASSERTION: event pool exhausted (%d records in use) at SysTime=%u; "
                     "type %d holds %d queued events; new events are lost\n",
                     TS_MAX_EVENT, tsSysTime, worstId, worstCount);
    }
    return nullptr;
}

void tsQueueEvent(TCB* tcb, TS_EVENT* ev) {
    ev->next = nullptr;
    if (tcb->evTail) {
        tcb->evTail->next = ev;
    } else {
        tcb->evHead = ev;
    }
    tcb->evTail = ev;
}

int tsFreeEvents(TCB* tcb) {
    int n = 0;
    TS_EVENT* e = tcb->evHead;
    while (e) {
        TS_EVENT* next = e->next;
        e->kind = 0;
        e->next = nullptr;
        e = next;
        ++n;
    }
    tcb->evHead = nullptr;
    tcb->evTail = nullptr;
    return n;
}

int tsFreeEventCount() {
    int n = 0;
    for (const TS_EVENT& e : tsEvents) n += (e.kind == 0);
    return n;
}

// ---- stack pages -------------------------------------------------------------------

uint8_t tsOwnerByte(unsigned id) {
    if (id == 0 || id > 255) return 255;
    return static_cast<uint8_t>(id);
}

int TSAllocateStack(TCB* tcb, int stackBytes) {
    if (stackBytes < 0 || stackBytes > TS_PAGES * TS_PAGE_SIZE) return 0;
    int pages = (stackBytes + TS_PAGE_SIZE - 1) / TS_PAGE_SIZE;
    if (pages < 1) pages = 1;
    int run = 0;
    for (int p = 0; p < TS_PAGES; ++p) {
        run = tsMemBlkIndex[p] ? 0 : run + 1;
        if (run == pages) {
            int first = p - pages + 1;
            std::memset(tsMemBlkIndex + first, tsOwnerByte(tcb->id), static_cast<size_t>(pages));
            tcb->stackPage = static_cast<int16_t>(first);
            tcb->stackSize = static_cast<uint32_t>(pages) * TS_PAGE_SIZE;
            tcb->stackBase = tsMemoryBlock + static_cast<size_t>(first) * TS_PAGE_SIZE;
            return 1;
        }
    }
    return 0;
}

void tsFreeStack(TCB* tcb) {
    if (!tcb->stackBase) return;
    int first = tcb->stackPage;
    int pages = static_cast<int>(tcb->stackSize / TS_PAGE_SIZE);
    if (first >= 0 && pages > 0 && first + pages <= TS_PAGES) {
        std::memset(tsMemBlkIndex + first, 0, static_cast<size_t>(pages));
        // Nothing may touch a freed process's machine stack (the records it kept
        // in its locals) until another process receives it: with the address
        // sanitizer any access is reported. Its work area stays readable: the
        // results a process leaves there are read after it has ended.
        if (arena) {
            TS_ASAN_POISON(arena + static_cast<size_t>(first) * TS_MSTACK_SCALE + guardSize,
                           static_cast<size_t>(pages) * TS_MSTACK_SCALE - guardSize);
        }
    }
    tcb->stackBase = nullptr;
    tcb->stackSize = 0;
    tcb->stackPage = 0;
}

int tsFreePageCount() {
    int n = 0;
    for (uint8_t b : tsMemBlkIndex) n += (b == 0);
    return n;
}

int tsLargestFreeRun() {
    int best = 0, run = 0;
    for (uint8_t b : tsMemBlkIndex) {
        run = b ? 0 : run + 1;
        if (run > best) best = run;
    }
    return best;
}

// ---- machine stacks ------------------------------------------------------------------

int tsMachineStack(const TCB* tcb, void** lo, size_t* size) {
    if (!reserveArena()) return 0;
    int first = tcb->stackPage;
    int pages = static_cast<int>(tcb->stackSize / TS_PAGE_SIZE);
    if (first < 0 || pages < 1 || first + pages > TS_PAGES) return 0;
    // Guards left inside the run by earlier, shorter runs are lifted; the run's own
    // lowest slot gets one.
    for (int p = first + 1; p < first + pages; ++p) {
        if (!protectSlot(p, false)) return 0;
    }
    protectSlot(first, true);  // without the guard the stack still works
    uint8_t* base = arena + static_cast<size_t>(first) * TS_MSTACK_SCALE + guardSize;
    size_t bytes = static_cast<size_t>(pages) * TS_MSTACK_SCALE - guardSize;
    // A process that was killed is never unwound: its frames' sanitizer markings
    // would otherwise stay on the stack memory the next process receives.
    TS_ASAN_UNPOISON(base, bytes);
    *lo = base;
    *size = bytes;
    return 1;
}

void tsMachineArena(void** base, size_t* size, size_t* guard) {
    reserveArena();
    *base = arena;
    *size = arenaSize;
    *guard = guardSize;
}
