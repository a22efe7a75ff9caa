#include "VXLlib/NgrPartCntl.h"

#include "VXLlib/NgrDispPart.h"
#include "VXLlib/NgrDispPartNSP.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrTexGroup.h"

void NgrSceneTextureID(int textureId) {
    NgrTextureID(textureId == -1 ? -1 : NgrGetSceneTextureID(textureId));
}

void NgrDrawScenePart(int partId) {
    if (NGR_PART* p = NgrGetScenePart(partId)) NgrDispPart(p);
}

void NgrDrawScenePartNSP(int partId) {
    if (NGR_PART* p = NgrGetScenePart(partId)) NgrDispPartNSP(p);
}

void NgrDrawScenePartEnvMapping(int partId, int textureId) {
    if (NGR_PART* p = NgrGetScenePart(partId)) NgrDrawPartEnvMapping(p, NgrGetSceneTextureID(textureId));
}
