// The fighter core reading a move's record straight from the moves above it.
#include "moves/moves.h"
