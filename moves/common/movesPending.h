// The stand-ins of the special moves until they land. Each fighter's folder holds
// one pending unit (moves/<fighter>/<fighter>Pending.cpp) with the move state the
// fighter core reads (no move is live: everything 0 or null) and one line per
// entry function or process of the fighter's that has not landed: an entry
// (KS_PENDING_MOVE) runs faPendingMove, lasting while its owner stays in the
// launching action; a process (KS_PENDING_TASK) ends at once. A move that lands
// deletes its lines there and takes a unit of its own in the fighter's folder.
#pragma once

#include "moves/moves.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
