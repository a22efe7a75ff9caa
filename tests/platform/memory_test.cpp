// The allocator's set-up: large blocks from the heap, kept when freed (and the
// program's own holders of freed blocks told to keep none).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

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

// The pages of [at, at + bytes) the machine backs now.
size_t residentPages(const void* at, size_t bytes) {
    const uintptr_t pg = plat::pageSize();
    const uintptr_t from = reinterpret_cast<uintptr_t>(at) & ~(pg - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(at) + bytes + pg - 1) & ~(pg - 1);
    std::vector<unsigned char> in((to - from) / pg);
    if (::mincore(reinterpret_cast<void*>(from), to - from, in.data()) != 0) return 0;
    size_t n = 0;
    for (unsigned char c : in) n += c & 1;
    return n;
}

// The heap's free room after start-up is backed a step at a time, and what the
// program has put there meanwhile keeps its bytes.
TEST(SetUpHeap, WarmingBacksTheHeapsRoomAndKeepsWhatIsThere) {
    ASSERT_TRUE(plat::setUpHeap());
    if (!plat::warmHeapStep()) GTEST_SKIP() << "the system backs no memory ahead of use";
    constexpr size_t kBlock = 1 << 20;
    auto* block = static_cast<unsigned char*>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xA5, kBlock);
    int steps = 1;
    while (plat::warmHeapStep()) ASSERT_LT(++steps, 1000);
    EXPECT_FALSE(plat::warmHeapStep());  // nothing left
    size_t kept = 0;
    for (size_t i = 0; i < kBlock; ++i) kept += block[i] == 0xA5;
    EXPECT_EQ(kept, kBlock);
    std::free(block);
    // The room at the heap's top, touched by nobody, is there up to the end of
    // what a match fills; above that, it is left to be backed when used.
    const uintptr_t pg = plat::pageSize();
    const auto top = reinterpret_cast<uintptr_t>(::sbrk(0)) & ~(pg - 1);
    const uintptr_t room = (top - mallinfo2().keepcost + pg - 1) & ~(pg - 1);
    const uintptr_t end = plat::warmedHeapEnd();
    ASSERT_LE(end, top);
    ASSERT_GT(end - room, size_t{8} << 20);
    std::vector<unsigned char> in((end - room) / pg);
    ASSERT_EQ(::mincore(reinterpret_cast<void*>(room), end - room, in.data()), 0);
    size_t backed = 0;
    for (unsigned char c : in) backed += c & 1;
    EXPECT_EQ(backed, in.size());
    if (top > end) {
        std::vector<unsigned char> above((top - end) / pg);
        ASSERT_EQ(::mincore(reinterpret_cast<void*>(end), top - end, above.data()), 0);
        size_t backedAbove = 0;
        for (unsigned char c : above) backedAbove += c & 1;
        EXPECT_EQ(backedAbove, 0u) << "room above what a match fills stays unbacked";
        // A block reaching above it backs the pages it touches there, not a
        // huge page's 512.
        if (top - end >= 16 * pg) {
            const size_t bytes = end - room + 4 * pg;
            auto* reach = static_cast<unsigned char*>(std::malloc(bytes));
            ASSERT_NE(reach, nullptr);
            const auto at = reinterpret_cast<uintptr_t>(reach);
            if (at >= room && at + bytes <= top) {
                reach[bytes - 1] = 1;
                EXPECT_LE(residentPages(reinterpret_cast<const void*>(end), top - end), 5u);
            }
            std::free(reach);
        }
    }
}
#endif

}  // namespace memory_test
