// Memory straight from the machine (mmap and mprotect).
#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace plat {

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

}  // namespace plat
