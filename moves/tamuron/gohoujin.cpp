// Tamuron's protective circle (row 28): a sacred circle springs from a settled
// talisman seal toward the opponent, strikes once, and draws back. His talisman
// manager starts it (renenfu.cpp).
#include <algorithm>

#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kGohoujinSpeed = 37.5f;
constexpr float kGohoujinRadius = 120.0f;
constexpr int kTurnFrame = 15;
constexpr int kEndFrame = 30;
constexpr float kScaleMax = 2.5f;
constexpr float kGohoujinBehind = 100.0f;  // the model stands this far (times its scale) behind the base point
constexpr int kCirclePart = 3;
constexpr int kSoundCircle = 46;

}  // namespace

void gohoujin(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    while (timeStop) TSNextProcess(1);

    fa->cls = FA_CLS_SPECIAL;
    fa->priv[0] = 1;  // it may still strike
    fa->priv[1] = 0;
    // The base point travels on its own because fa->posX and posY are overwritten with the tip on
    // every pass.
    float base[2] = {fa->posX, fa->posY};
    const PL_DATA* opp = pl->opponent;
    fa->rotY = uint16_t(opp ? vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff : pl->rotY);
    fa->threat = 1;
    float c, s;
    faDirection(fa->rotY, &c, &s);
    fa->velX = kGohoujinSpeed * c;
    fa->velY = kGohoujinSpeed * s;
    fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->radius = kGohoujinRadius;
    fa->targetId = fa->attackId = -1;
    // k is the size and g its change per counted frame. From 0.5 it reaches 2.5 in eight frames;
    // after the turn g is -0.0625, so fifteen frames bring it down to about 1.56.
    float k = 0.5f, g = 0.25f;

    EM_ITEM* circle = EMSearch(pl->effectModels);
    if (circle) {
        EMSetItem(circle, kCirclePart);
        EMLinkPart(circle, EM_OWN_XYZ | EM_OPAQUE);
        circle->trans[0] = fa->posX;
        circle->trans[1] = fa->posY;
        circle->trans[2] = 0.0f;
        circle->rot[0] = circle->rot[1] = 0.0f;
        circle->rot[2] = -90.0f - float(fa->rotY) * 0.087890625f;
        circle->scale[0] = circle->scale[1] = 0.5f;
        circle->scale[2] = 2.0f;
    }
    plSound(pl, kSoundCircle);

    while (fa->priv[1] < kEndFrame) {
        const bool counting = !(timeSlow & 1);
        if (counting) {
            base[0] += fa->velX;
            base[1] += fa->velY;
            k = std::clamp(k + g, 0.0f, kScaleMax);
        }
        if (circle) {
            if (counting) {
                // This is the scale drawn last frame, as the new k goes into the model just below;
                // the offset behind the base therefore trails the growth by a frame.
                const float sx = circle->scale[0];
                circle->trans[0] = base[0] - kGohoujinBehind * sx * c;
                circle->trans[1] = base[1] - kGohoujinBehind * sx * s;
            }
            circle->scale[0] = circle->scale[1] = k;
        }
        // The tip lies farther ahead as the circle grows: 60 units at size 0.5, 300 at 2.5.
        const float tip[2] = {base[0] + kGohoujinRadius * k * c, base[1] + kGohoujinRadius * k * s};
        if (fa->priv[0] == 1) {
            fa->attackId =
                int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), tip[0], tip[1], kGohoujinRadius));
            // The second circle joins the same attack id, so one strike covers both the base and
            // the tip.
            addAttack(uint16_t(fa->attackId), base[0], base[1], kGohoujinRadius);
        } else {
            fa->attackId = -1;
        }
        fa->posX = tip[0];
        fa->posY = tip[1];
        TSNextProcess(1);
        // The hit is read after the yield, one frame after the attack was registered. A struck
        // fighter (side 0 or 1) clears priv[0], and the next pass drops the attack id.
        if (fa->priv[0] == 1)
            if (const HIT_INFO* h = getHitInfo(fa->attackId))
                if (h->target && static_cast<const PL_DATA*>(h->target)->side < 2) fa->priv[0] = 0;
        while (timeStop) TSNextProcess(1);
        // The count rises on unslowed frames alone, so slow motion stretches the move without
        // changing its path: fifteen frames out at 37.5 are 562.5 units, and fifteen back undo
        // them. Clearing priv[0] here leaves the way back without a strike.
        if (!(timeSlow & 1) && ++fa->priv[1] == kTurnFrame) {
            fa->priv[0] = 0;
            fa->velX = -fa->velX;
            fa->velY = -fa->velY;
            g *= -0.25f;
            fa->threat = 0;
        }
    }
    fa->attackId = -1;
    fa->threat = 0;
    EMFree(circle);
}
