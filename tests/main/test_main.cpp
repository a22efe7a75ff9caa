// The main of every test program: the program's services are handed to the lower
// layers once (as start-up does), then the tests run.
#include <gtest/gtest.h>

#include "runtime/mainx.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ksInstallServices();
    return RUN_ALL_TESTS();
}
