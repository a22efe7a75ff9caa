// Process entries whose subsystems have not landed yet: each process of such a
// type ends at once, as if it had nothing to do.
//
// When a subsystem lands, its owner deletes the entry's line here and defines the
// real function in the subsystem's own unit (the declaration in tsTable.h stays).
#include "runtime/tsTable.h"

#define KS_PENDING_TASK(name) \
    void name(void*) {}

KS_PENDING_TASK(FadeOutTask)
KS_PENDING_TASK(FadeInTask)
KS_PENDING_TASK(haikeiMainTask)
KS_PENDING_TASK(kekkaiFlushTask)
KS_PENDING_TASK(kekkaiSurfaceTask)
KS_PENDING_TASK(GameDisplayTask)
KS_PENDING_TASK(haikeiSubTask)
KS_PENDING_TASK(EFChargeTask)
KS_PENDING_TASK(shootSparkRain)
KS_PENDING_TASK(renenfuManageTask)
KS_PENDING_TASK(thunderBoltTask)
KS_PENDING_TASK(fugojutsuFireTask)
KS_PENDING_TASK(bonjiTask)
KS_PENDING_TASK(ABAEffectTask)
KS_PENDING_TASK(eraseEffTask)
KS_PENDING_TASK(modelMesTask)
KS_PENDING_TASK(attention)
KS_PENDING_TASK(ondreiWingTask)
KS_PENDING_TASK(cartridgeTask)
KS_PENDING_TASK(kekkaiLineTask)
KS_PENDING_TASK(perfectWorldTask)
KS_PENDING_TASK(worldTask)
KS_PENDING_TASK(twilightTask)
KS_PENDING_TASK(darknessTask)
KS_PENDING_TASK(ikarumiDashTask1P)
KS_PENDING_TASK(ikarumiDashTask2P)
KS_PENDING_TASK(kekkaiSurfaceTask2)
KS_PENDING_TASK(storyDemoTask)
KS_PENDING_TASK(EFSWallTask)
KS_PENDING_TASK(thDemoTask1)
KS_PENDING_TASK(thDemoTask2)
