// Hand models: each hand shows one of its fighter's hand models; model 0 is the
// base hand of the ordinary model, the others are parts that are linked in its
// place.
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"

int32_t nowHandData[2][2];
int32_t maxItemNum[2][2];

namespace {

const int16_t* handList(const PL_DATA* pl, int hand) {
    if (pl->fighter >= FIGHTER_NUM) return nullptr;
    return hand == 0 ? changeRHandDataTbl[pl->fighter] : changeLHandDataTbl[pl->fighter];
}

// The part index of the row's parent, or -1 for a row that is nobody's child.
int parentPart(const MT_DATA* mt, int row) {
    for (int r = 0; r < mt->objectNum; ++r)
        for (int i = mt->mtd[r].child; i < MT_CHILD_MAX && mt->chield[i] != 0 && mt->chield[i] != 255; ++i)
            if (mt->chield[i] == row + 1) return mt->rowPart[r];
    return -1;
}

}  // namespace

void initHandPart(PL_DATA* pl) {
    if (!pl || pl->side > 1) return;
    for (int hand = 0; hand < 2; ++hand) {
        nowHandData[pl->side][hand] = 0;
        maxItemNum[pl->side][hand] = 0;
        const int16_t* list = handList(pl, hand);
        if (!list) continue;
        int n = 0;
        while (list[n] >= 0) ++n;
        maxItemNum[pl->side][hand] = n;
        if (pl->motion)
            for (int k = 1; k < n; ++k) rotationCopy(pl->motion, list[0], list[k]);
    }
}

int changeHandPartCore(PL_DATA* pl, int hand, int n) {
    if (!pl || pl->side > 1 || hand < 0 || hand > 1) return 0;
    if (n < 0 || n >= maxItemNum[pl->side][hand]) return 0;
    int32_t& now = nowHandData[pl->side][hand];
    if (now == n) return 1 << hand;
    const int16_t* list = handList(pl, hand);
    MT_DATA* mt = pl->motion;
    if (!list || !mt) return 0;
    // The base hand belongs to the ordinary model: it stays computed and only
    // stops being drawn; any other model leaves the model altogether.
    if (now == 0)
        MTUnlink(mt, MT_OPAQUE, int(list[0]), 0);
    else
        MTUnlink(mt, MT_OPAQUE | MT_LINK, int(list[now]), 0);
    MTLink(mt, MT_OPAQUE | MT_LINK, int(list[n]), 0);
    now = n;
    // The new model has a matrix at once, so a change made after the fighter's
    // model was computed this frame does not show an uncomputed part.
    const int row = mt->change[list[n]];
    const int parent = parentPart(mt, row);
    if (parent >= 0) calcAccFirst(mt, parent, row + 1);
    return 1 << hand;
}

int changeHandPart(PL_DATA* pl, int n) { return changeHandPartCore(pl, 0, n) | changeHandPartCore(pl, 1, n); }
