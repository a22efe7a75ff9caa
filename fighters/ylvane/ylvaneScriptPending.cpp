// Ylvane's script entries of the special-move table and script processes that
// have not landed yet: each entry lasts while its owner stays in the launching
// action, each process ends at once. Delete a line when it lands in its own unit.
#include "fighters/fighters.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"

KS_PENDING_MOVE(ylvaneThrowEffect)
