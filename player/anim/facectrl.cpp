// Faces and texture swaps.
#include "player/anim/facectrl.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "effect/Emctrl.h"
#include "player/anim/mtctrl.h"
#include "runtime/Texanim.h"

const int16_t baseFaceData[FIGHTER_NUM] = {
    2000 + 7, 2000 + 6, 2000 + 13, 2000 + 7, 2000 + 6, 2000 + 11, 2000 + 12,
    2000 + 7, 2000 + 21, 2000 + 8, 2000 + 5, 2000 + 5, 2000 + 7,
};

namespace {

const int8_t* sequenceOf(const PL_DATA* pl) {
    if (!pl->faces) return nullptr;
    // An expression outside the table plays the neutral face.
    const int e = pl->faceExpr >= 0 && pl->faceExpr < FACE_EXPR_NUM ? pl->faceExpr : 0;
    return pl->faces->expr[e] ? pl->faces->expr[e] : pl->faces->expr[0];
}

TEXTURE_ANIM_INFO* setOf(int set) {
    return set >= 1 && set <= TEX_ANIM_MAX_SETS ? &textureAnimInfo[set - 1] : nullptr;
}

}  // namespace

void faceAnimInit(PL_DATA* pl, int16_t expr) {
    pl->facePos = 0;
    pl->faceTimer = 0;
    pl->faceExpr = expr;
}

void faceAnimation(PL_DATA* pl) {
    const int8_t* seq = sequenceOf(pl);
    if (!seq || pl->facePos < 0) return;
    const int f = seq[pl->facePos];
    if (f == -1) return;
    if (pl->faceTimer != 0) {
        pl->faceTimer = int16_t(pl->faceTimer + 1);
        if (pl->faceTimer == 0) pl->facePos = int16_t(pl->facePos + 2);
    } else {
        // Only when the hold did not just run out: after the last pair the next
        // byte is the terminator, and its hold byte does not exist.
        const int hold = seq[pl->facePos + 1];
        if (hold >= -1)  // a hold of one frame or less: shown this frame only
            pl->facePos = int16_t(pl->facePos + 2);
        else
            pl->faceTimer = int16_t(hold + 1);
    }
    if (pl->motion) changeFaceTex(pl->motion, f);
}

void faceDebugInit(PL_DATA*) {}

int changeFaceTex(MT_DATA* mt, int n) {
    TEXTURE_ANIM_INFO* set = setOf(mt->faceTexSet);
    if (!set || !mt->faceList || n < 0 || n >= mt->faceNum) return 0;
    if (mt->fighter < 0 || mt->fighter >= FIGHTER_NUM) return 0;
    const int texture = mt->fighter == FT_BROND && n >= BROND_EYE_FRAME ? brondEyeBase : baseFaceData[mt->fighter];
    NgrOverWriteMultiTexture_Buff(mt->sceneId | texture, set, mt->faceList[n]);
    return 1;
}

int changeAnimTex(EM_DATA* em, int k, int n) {
    TEXTURE_ANIM_INFO* set = setOf(em->texSet);
    if (!set || em->owner < 0 || em->owner >= FIGHTER_NUM) return 0;
    const TEX_ANIM_DATA* table = changeTexAnimP[em->owner];
    if (!table) return 0;
    int entries = 0;
    while (table[entries].texture > 0) ++entries;
    if (k < 0 || k >= entries) return 0;
    int frames = 0;
    while (table[k].frames && table[k].frames[frames] > 0) ++frames;
    if (n < 0 || n >= frames) return 0;
    NgrOverWriteMultiTexture_Buff(em->sceneId | table[k].texture, set, table[k].frames[n]);
    return 1;
}
