// A fighter's script reaching up into the CPU opponent.
#include "ai/Think.h"
