#include "VXLlib/Cmalloc.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

void* NgruCmalloc(size_t size) {
    // A zero-byte request still gets a block of its own, so the result is never null.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "Memorry allocation %zu bytes", size);
        std::perror(text);
        std::exit(-1);
    }
    return block;
}

void NgruCfree(void* block) {
    std::free(block);
}

void NgruCmarkKept(const void* bytes, size_t size, bool keep) {
#if defined(__SANITIZE_ADDRESS__)
    if (keep)
        __asan_poison_memory_region(bytes, size);
    else
        __asan_unpoison_memory_region(bytes, size);
#else
    (void)bytes;
    (void)size;
    (void)keep;
#endif
}
