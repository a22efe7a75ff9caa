// The allocator's set-up: large blocks from the heap, kept when freed (and the
// program's own holders of freed blocks told to keep none).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/memory.h"

namespace memory_test {

#if defined(__GLIBC__) && !defined(KS_SANITIZE)
// After the set-up a block of several megabytes is carved from the heap (no
// mapping of its own), and one freed is there for the next.
TEST(SetUpHeap, LargeBlocksComeFromTheHeap) {
    ASSERT_TRUE(plat::setUpHeap());
    EXPECT_TRUE(plat::setUpHeap());  // again: harmless
    EXPECT_TRUE(plat::heapKeepsFreedBlocks());  // the program's own holders keep nothing
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(8 << 20);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, 8 << 20);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    std::free(block);
    const size_t keptFree = mallinfo2().fordblks;
    EXPECT_GE(keptFree, size_t{8} << 20);  // not handed back
}
#endif

}  // namespace memory_test
