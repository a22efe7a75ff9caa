// The library's allocator: every block the rendering library allocates comes from
// here. It never returns empty-handed; when memory runs out the program ends.
#pragma once

#include <cstddef>

// Allocates size bytes. On failure prints "Memorry allocation <size> bytes" with
// the system's error text on stderr and ends the program with exit code -1.
void* NgruCmalloc(size_t size);
// Releases a block of NgruCmalloc (the standard free; null is allowed).
void NgruCfree(void* block);
// Marks bytes of a block kept for reuse unaddressable (keep true), or usable
// again (keep false), under AddressSanitizer, so that a read or write of a kept
// block is reported as one of a freed block would be; does nothing otherwise.
void NgruCmarkKept(const void* bytes, size_t size, bool keep);
