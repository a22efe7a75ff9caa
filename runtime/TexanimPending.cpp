// Stand-ins for the replacement-texture sets until their unit lands: no set is ever
// loaded, so there is nothing to free; the backdrop still comes down.
#include "runtime/Texanim.h"

#include "VXLlib/NgrTexGroup.h"
#include "stage/Pworld.h"

void initReplaceTexture2() {}

void releaseReplaceTexture() {
    initReplaceTexture2();
    NgrSetTexturePointSample(0);
    pworldBgFlag = 0;
}
