// The game executable: sets the allocator up, then hands the command line to the
// runtime's start-up.
#include "platform/memory.h"
#include "program/mainx.h"

int main(int argc, char** argv) {
    plat::setUpHeap();
    return ksMain(argc, argv);
}
