// Action numbers that pull in a move's header are no longer vocabulary only.
#pragma once
#include "moves/ravo/ravoMoves.h"
