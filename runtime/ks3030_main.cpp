// The game executable: hands the command line to the runtime's start-up.
#include "runtime/mainx.h"

int main(int argc, char** argv) { return ksMain(argc, argv); }
