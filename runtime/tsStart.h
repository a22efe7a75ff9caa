// The start of a process: taking the argument it was created with.
#pragma once

#include <cstdint>

// The parameter of the process's creation event; the other queued events are
// dropped and the process then wakes only by frame counts.
uintptr_t TSTakeArgument();
