// Stand-ins for the fighter scripts' shared entry of the special-move table (the
// wake-up attack) and their shared process (the dash-attack flash) until they
// land; each fighter's own are in fighters/<fighter>/<fighter>ScriptPending.cpp.
// The entry lasts while its owner stays in the launching action, the process ends
// at once. Delete a line when it lands in its own unit.
#include "fighters/fighters.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"

KS_PENDING_MOVE(wakeUpAttack)

KS_PENDING_TASK(ABAEffectTask)
