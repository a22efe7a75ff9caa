// Memory straight from the machine: the process kernel's machine-stack arena,
// reserved once, with guard pages below each stack.
#pragma once

#include <cstddef>

namespace plat {

// The machine's page size (4096 when it cannot be asked).
size_t pageSize();

// Reserves `bytes` of read-write memory for stacks, taken from the machine only
// as it is touched; null when the machine refuses. It is never given back.
void* reserveStackMemory(size_t bytes);

// Makes `bytes` at `at` (page-aligned, inside reserved memory) unreachable when
// `guard`, else read-write again; false when the machine refuses.
bool guardMemory(void* at, size_t bytes, bool guard);

}  // namespace plat
