// Stand-ins for the fighter scripts' entries of the special-move table until the
// scripts land: each lasts while its owner stays in the launching action. Delete
// an entry's line when it lands in its own unit.
#include "fighters/fighters.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"

KS_PENDING_MOVE(ondreiThrowEffect)
KS_PENDING_MOVE(wakeUpAttack)
KS_PENDING_MOVE(lirelThrowEffect)
KS_PENDING_MOVE(ravoABA)
KS_PENDING_MOVE(solenABA)
KS_PENDING_MOVE(dorakABA)
KS_PENDING_MOVE(tamuronABA)
KS_PENDING_MOVE(vorlashABA)
KS_PENDING_MOVE(lirelABA)
KS_PENDING_MOVE(ondreiABA)
KS_PENDING_MOVE(zhalABA)
KS_PENDING_MOVE(brondABA)
KS_PENDING_MOVE(ikarumiABA)
KS_PENDING_MOVE(nessaABA)
KS_PENDING_MOVE(fenroABA)
KS_PENDING_MOVE(ylvaneABA)
KS_PENDING_MOVE(fuumetsu)
KS_PENDING_MOVE(ylvaneThrowEffect)
KS_PENDING_MOVE(nessaThrowEffect)
KS_PENDING_MOVE(blazeCore)
KS_PENDING_MOVE(ikarumiThrowEffect)
KS_PENDING_MOVE(freezitNeedle)

KS_PENDING_TASK(ABAEffectTask)
KS_PENDING_TASK(ondreiWingTask)
KS_PENDING_TASK(cartridgeTask)
KS_PENDING_TASK(worldTask)
KS_PENDING_TASK(twilightTask)
KS_PENDING_TASK(darknessTask)
KS_PENDING_TASK(ikarumiDashTask1P)
KS_PENDING_TASK(ikarumiDashTask2P)
KS_PENDING_TASK(EFSWallTask)
