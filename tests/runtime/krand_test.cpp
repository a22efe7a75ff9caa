#include <gtest/gtest.h>

#include "runtime/krand.h"

namespace krand_test {

TEST(KsRand, SameSeedSameSequenceWithinFifteenBits) {
    ksSrand(1);
    int first[8];
    for (int& v : first) v = ksRand();
    // The first value for seed 1 is fixed by the generator's constants.
    EXPECT_EQ(first[0], 16838);
    ksSrand(1);
    for (int v : first) EXPECT_EQ(ksRand(), v);
    ksSrand(12345);
    for (int i = 0; i < 10000; ++i) {
        int v = ksRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, KS_RAND_MAX);
    }
}

}  // namespace krand_test
