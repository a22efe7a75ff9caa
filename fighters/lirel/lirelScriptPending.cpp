// Lirel's script entries of the special-move table and script processes that
// have not landed yet: each entry lasts while its owner stays in the launching
// action, each process ends at once. Delete a line when it lands in its own unit.
#include "fighters/fighters.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"

KS_PENDING_MOVE(lirelThrowEffect)

// Her super dash keeps its start point here until her script lands (it replaces these lines).
float lirelSdXpos1[2] = {0.0f, 0.0f};
float lirelSdYpos1[2] = {0.0f, 0.0f};
