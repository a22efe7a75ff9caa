// Zhal's script entries of the special-move table and script processes that
// have not landed yet: each entry lasts while its owner stays in the launching
// action, each process ends at once. Delete a line when it lands in its own unit.
#include "fighters/fighters.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"


// Replaced by the sword move, which keeps them.
float shudderPosX[2] = {400.0f, -400.0f};
float shudderPosY[2] = {0.0f, 0.0f};
uint16_t shudderVecY[2] = {0, 2048};

KS_PENDING_TASK(worldTask)
KS_PENDING_TASK(twilightTask)
