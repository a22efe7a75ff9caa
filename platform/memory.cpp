// Memory straight from the machine (mmap and mprotect), and the allocator's set-up.
#include "platform/memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Where the system can back memory ahead of use (warmHeapStep): the heap's
// free room from the C library, the pages from the kernel.
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
#if __GLIBC_PREREQ(2, 33)
#define KS_WARM_HEAP 1
#endif
#endif

namespace plat {

namespace {
std::atomic<bool> g_heapKeeps{false};

// The part of the heap warmHeapStep has still to back, [g_warmFrom, g_warmEnd),
// taken at its first call while g_warmPending.
bool g_warmPending = false;
uintptr_t g_warmFrom = 0, g_warmEnd = 0;
// The heap's start as setUpHeap found it. The room backed ahead ends
// kWarmedHeapBytes above it, what a match fills of the heap (34 MiB at the peak
// of a fight, its loads included). The room above is touched when it is used:
// backed ahead, it only added to every game's resident memory (5 MiB at a
// fight's peak).
uintptr_t g_heapBase = 0;
}  // namespace

bool heapKeepsFreedBlocks() { return g_heapKeeps.load(std::memory_order_relaxed); }

size_t pageSize() {
    const long pg = ::sysconf(_SC_PAGESIZE);
    return pg > 0 ? static_cast<size_t>(pg) : 4096;
}

void* reserveStackMemory(size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                     -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

bool guardMemory(void* at, size_t bytes, bool guard) {
    return ::mprotect(at, bytes, guard ? PROT_NONE : (PROT_READ | PROT_WRITE)) == 0;
}

bool setUpHeap() {
#if defined(__GLIBC__)
    constexpr int kFromHeapBelow = 32 << 20;  // blocks below this come from the heap (the most allowed)
    constexpr int kKeepUpTo = 128 << 20;      // free memory at the heap's top kept up to this
    constexpr int kGrowBy = 16 << 20;         // extra asked for at each growth
    const bool set = ::mallopt(M_MMAP_THRESHOLD, kFromHeapBelow) == 1 && ::mallopt(M_TRIM_THRESHOLD, kKeepUpTo) == 1 &&
                     ::mallopt(M_TOP_PAD, kGrowBy) == 1;
    if (!set) return false;
    g_heapKeeps.store(true, std::memory_order_relaxed);
    if (void* base = ::sbrk(0); base != reinterpret_cast<void*>(-1)) g_heapBase = reinterpret_cast<uintptr_t>(base);
#if defined(MADV_HUGEPAGE)
    // The heap grown once by what start-up uses, that growth kept as free memory
    // at its top and marked for huge pages up to kWarmedHeapBytes above the
    // heap's start, the room warmHeapStep backs (the room above and a later
    // growth are not marked: a block that reaches there backs the pages it
    // touches, not a whole huge page each, which took a fight's peak from
    // 40.1-40.4 MiB to 42.2-44.2 MiB in one run in ten). Where huge pages
    // are off, the mark is refused and the heap is as before.
    constexpr size_t kStartHeap = 24 << 20;
    if (void* block = std::malloc(kStartHeap)) {
        const uintptr_t pg = pageSize();
        const uintptr_t from = (reinterpret_cast<uintptr_t>(block) + pg - 1) & ~(pg - 1);
        std::free(block);
        const auto top = reinterpret_cast<uintptr_t>(::sbrk(0));
        const uintptr_t end = g_heapBase != 0 ? std::min(top, (g_heapBase + kWarmedHeapBytes) & ~(pg - 1)) : top;
        if (top != static_cast<uintptr_t>(-1) && end > from)
            ::madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
    }
#endif
    g_warmPending = true;
    return true;
#else
    return false;
#endif
}

uintptr_t warmedHeapEnd() { return g_warmEnd; }

bool warmHeapStep() {
#if defined(KS_WARM_HEAP)
    constexpr uintptr_t kStep = 2 << 20;  // one huge page
    if (g_warmPending) {
        // The free room at the heap's top, as it stands after start-up.
        g_warmPending = false;
        const auto top = reinterpret_cast<uintptr_t>(::sbrk(0));
        const size_t room = ::mallinfo2().keepcost;
        const uintptr_t pg = pageSize();
        if (top != static_cast<uintptr_t>(-1) && room < top) {
            g_warmFrom = (top - room + pg - 1) & ~(pg - 1);
            g_warmEnd = std::min(top, g_heapBase + kWarmedHeapBytes) & ~(pg - 1);
        }
    }
    if (g_warmFrom >= g_warmEnd) return false;
    // To the next 2 MiB boundary, so that each step can be one huge page.
    const uintptr_t to = std::min(g_warmEnd, (g_warmFrom + kStep) & ~(kStep - 1));
    // Backs the pages without writing them: whatever the heap has put there
    // since keeps its bytes, pages already backed cost nothing.
    if (::madvise(reinterpret_cast<void*>(g_warmFrom), to - g_warmFrom, MADV_POPULATE_WRITE) != 0) {
        g_warmFrom = g_warmEnd;  // refused (an older system): the heap fills as it is used
        return false;
    }
    g_warmFrom = to;
    return g_warmFrom < g_warmEnd;
#else
    return false;
#endif
}

}  // namespace plat

#undef KS_WARM_HEAP
