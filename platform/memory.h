// Memory straight from the machine: the process kernel's machine-stack arena,
// reserved once, with guard pages below each stack; and the allocator's set-up.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// The machine's page size (4096 when it cannot be asked).
size_t pageSize();

// Reserves `bytes` of read-write memory for stacks, taken from the machine only
// as it is touched; null when the machine refuses. It is never given back.
void* reserveStackMemory(size_t bytes);

// Makes `bytes` at `at` (page-aligned, inside reserved memory) unreachable when
// `guard`, else read-write again; false when the machine refuses.
bool guardMemory(void* at, size_t bytes, bool guard);

// Sets the C library's allocator up for a program that makes its large blocks at
// start-up and keeps or remakes them (frame, depth and texture buffers, decoded
// pictures): every block comes from the heap, which grows 16 MiB at a time and is
// never handed back piecemeal, so a block freed is reused instead of mapped and
// zero-filled again; and the heap's first kWarmedHeapBytes ask for huge pages
// where the system gives them on request, so they are filled 2 MiB a fault
// instead of 4 KiB. False where the
// allocator or the system has no such settings (nothing is changed then). Called
// once, first thing in the program; allocations made before keep their place.
bool setUpHeap();

// Whether setUpHeap has set the allocator up: the heap then keeps every block
// freed for the next request of any size. The program's own holders of freed
// blocks for reuse (the rendering library's texel blocks and decoder buffers,
// the software device's texture stores) keep nothing then: they would only
// hold memory that the heap reuses for whatever comes next. Elsewhere (tests,
// the sanitizers' allocator, which maps large blocks afresh) they keep theirs.
bool heapKeepsFreedBlocks();

// Has the machine back the next 2 MiB (up to a 2 MiB boundary) of the heap's
// free room as it stood at the first call, the room setUpHeap had the heap
// take, up to the 36 MiB of heap a match fills, without writing it: memory a
// game comes to fill anyway (the select screen's loads, when a player joins,
// reach near its end), backed a step a frame in the first frames, so that
// those loads reuse memory already there instead of touching it for the first
// time on their frame, which costs the system's time (much of it where the
// machine backs its memory lazily, as a virtual machine's host does). Blocks
// put there meanwhile keep their bytes. False once nothing is left, or where
// setUpHeap has set nothing up or the system cannot back memory ahead of use.
bool warmHeapStep();
// The end of the room warmHeapStep backs, once its first call has taken it
// (0 before): the heap's start as setUpHeap found it plus kWarmedHeapBytes, or
// the heap's top where that is lower.
uintptr_t warmedHeapEnd();
constexpr size_t kWarmedHeapBytes = size_t{36} << 20;

}  // namespace plat
