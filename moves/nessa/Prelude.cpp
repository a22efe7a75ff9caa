// Nessa's key trap (row 72): a key of light set where her fairy hovers (where
// she stands when she has no fairy). While she places it sparkles gather into
// it (cue 0); at her release key (cue 1) a ring spreads round her and, for that
// frame, the key is a target of 360 that any strike clashes away. Placed, it is
// a target of 150 (type 0x4000 / 0x8000, which only her own moves carry in their
// masks) for 1800 fighting frames, counted on moving frames of the fight while
// she is not playing her harp (action 53); it stands still between rounds and
// ends when a sudden-death round is settled. When one of her own specials
// (class above 2: her wave or its burst, the fairy's dash, her code shot, her
// pillar, her harp, a disc) strikes it, it is used up and rings into a
// resonant disc (row 73) that flies on from the key away from the striker at
// 15 plus the striker's speed when the striker is a disc, its index one past
// that disc's (random 0..2 from the harp, 0 otherwise), its life and reach the
// striker's private words 3 and 4. Strikes of the opponent and her normal shots
// leave it standing.
//
// A placed key keeps its life in its slot's counter.
//
// preludeNum counts her keys (placing and placed); preludeFlag is 1 while a key
// of hers is being placed: the release of any of her keys, a clash or a hit on
// her clears it, so a key whose action was cut short before its release waits
// in the placing phase until she releases another key, and is then placed too.
#include <algorithm>
#include <cmath>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "VXLlib/Exproduc.h"

PRELUDE_KEY_WORK preludeKeyWork[2];

namespace {

constexpr float kReleaseR = 360.0f, kPlacedR = 150.0f;
constexpr int kPreludeLife = 1800;
constexpr uint32_t kPlacedType[2] = {0x4000, 0x8000};
constexpr int kSoundPlaced = 38;  // own bank
constexpr float kDiscSpeed = 15.0f;
constexpr float kPreludeRad = 0.01745328f;
// The key sprite grows by 0.3 a moving frame while its x scale x 256 / 4 (the
// size number of its frame) is below 195: to 3.3.
constexpr float kKeyGrow = 0.3f;
constexpr float kKeyFull = 195.0f * 4.0f / 256.0f;

PL_DATA* preludeFighterOfScene(const EFF_WORK* e) { return e->slot == 1 ? &pl2data : &pl1data; }

void gatherSparkle(const FA_DATA* fa, int side) {
    const float r = float(200 + ksRand() % 200);
    const float b = float(ksRand() % 360) * kPreludeRad;
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[7], side, 0);  // EFB08
    if (!e) return;
    e->pos[0] = fa->posX + r * std::cos(b);
    e->pos[1] = fa->posY + r * std::sin(b);
    e->pos[2] = fa->posZ;
    e->scaleX = e->scaleY = 0.96f;
    e->rot = float(ksRand() % 360);
    e->func = preludeFx::kirakiraFunc;
    float d[3] = {fa->posX - e->pos[0], fa->posY - e->pos[1], 0.0f};
    NgrVect_normal(d);
    effSetWorkF(e, 0, d[0]);
    effSetWorkF(e, 1, d[1]);
    effSetWorkF(e, 2, -0.05f);
}

void releaseRing(int side) {
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[2], side, EFF_AWAY);  // EFB03
    if (!e) return;
    const PL_DATA* pl = side ? &pl2data : &pl1data;
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    e->pos[2] = pl->posZ;
    e->scaleX = e->scaleY = 0.0f;
    e->flags &= ~EFF_TOWARD;
    e->alpha = 0;
    e->func = preludeFx::ringEffFunc;
}

// The disc a strike of hers rings out of the key.
void startDisc(const FA_DATA* key, const FA_DATA* by, PL_DATA* pl) {
    FA_DATA* d = startFA(pl->slots, MV_DISCODE, 0, 0, 0, 0);
    if (!d) return;
    d->posX = key->posX;
    d->posY = key->posY;
    d->posZ = 0.0f;
    float u[3] = {key->posX - by->posX, key->posY - by->posY, 0.0f};
    if (u[0] == 0.0f && u[1] == 0.0f) {
        u[0] = by->velX;
        u[1] = by->velY;
    }
    NgrVect_normal(u);
    float s = 0.0f;
    d->priv[0] = 0;
    if (by->move == MV_DISCODE) {
        s = std::hypot(by->velX, by->velY);
        d->priv[0] = by->priv[0] + 1;
    } else if (by->move == MV_BRUTAL_HARP_PARENT) {
        d->priv[0] = ksRand() % 3;
    }
    d->velX = (kDiscSpeed + s) * u[0];
    d->velY = (kDiscSpeed + s) * u[1];
    d->priv[2] = by->priv[2];
    d->priv[3] = by->priv[3];
    d->power = key->power;
}

}  // namespace

namespace preludeFx {

void kirakiraFunc(EFF_WORK* e) {
    e->pos[0] += 20.0f * effWorkF(e, 0);
    e->pos[1] += 20.0f * effWorkF(e, 1);
    const float step = effWorkF(e, 2);
    e->scaleX += step;
    e->scaleY += step;
    e->rot = float(ksRand() % 360);
    e->alpha = int16_t(e->alpha - 32);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

void ringEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = preludeFighterOfScene(e);
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    e->pos[2] = pl->posZ;
    e->scaleX += 0.25f;
    e->scaleY += 0.25f;
    if (e->age < 25) {
        e->alpha = int16_t(std::min(256, e->alpha + 32));
    } else {
        e->alpha = int16_t(e->alpha - 32);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

}  // namespace preludeFx

void preludeKey(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faStartupGuard(fa, NESSA_PRELUDE_KEY, -1, 3, true)) return;

    // Where the fairy hovers; where she stands when she has none.
    if (const FA_DATA* bell = tinkerBellWork[side].optionFA.get()) {
        fa->posX = bell->posX;
        fa->posY = bell->posY;
    } else {
        fa->posX = pl->posX;
        fa->posY = pl->posY;
    }
    fa->velX = fa->velY = 0.0f;
    fa->priv[0] = 0;
    PRELUDE_KEY_WORK& work = preludeKeyWork[side];
    ++work.preludeNum;
    work.preludeFlag = 1;
    int counter = 0;
    EFF_REF sprite;

    const auto end = [&] {
        if (work.preludeNum > 0) --work.preludeNum;
        fa->priv[0] = 0;
        fa->targetId = fa->attackId = -1;
        if (EFF_WORK* e = sprite.get()) {
            e->func = timeFadeEffect;
            effSetWorkF(e, 1, 0.0f);
            effSetWorkF(e, 3, 0.0f);
            e->work[4] = uint16_t(int16_t(-16));
        }
    };

    while (work.preludeFlag == 1) {
        const bool moving = faMovingFrame();
        fa->targetId = -1;
        // The cue this pass acted on: her action writes it before the key runs,
        // so the release frame (its 360 target) is the pass that first sees it,
        // and the key is placed after that pass's results.
        const uint16_t cue = fa->cue;
        if (cue == 0) {
            if (moving && ksRand() % 2 == 0) gatherSparkle(fa, side);
        } else if (cue == 1) {
            if (moving && counter % 8 == 0) releaseRing(side);
            fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kReleaseR));
        }
        if (moving) ++counter;
        TSNextProcess(1);
        if (fa->status & FA_ST_HIT) {
            getDamInfo(fa->targetId);
            shotOutSel(fa);
            work.preludeFlag = 0;
            end();
            return;
        }
        if (pl->status & PL_ST_BEING_HIT) {
            work.preludeFlag = 0;
            end();
            return;
        }
        if (cue == 1) work.preludeFlag = 0;
        while (timeStop) TSNextProcess(1);
    }

    fa->priv[0] = 1;
    fa->targetType = kPlacedType[side];
    fa->counter = kPreludeLife;  // its life
    plSound(pl, kSoundPlaced);
    sprite = effectSet(nullptr, &nessaEffectInfo[13], side, EFF_DEPTH_CURVE);  // EFB14
    if (EFF_WORK* e = sprite.get()) {
        e->pos[0] = fa->posX;
        e->pos[1] = fa->posY;
        e->pos[2] = fa->posZ;
        e->scaleX = e->scaleY = 0.0f;
    }
    while (fa->counter > 0) {
        if (faRoundOver()) break;
        const bool moving = faMovingFrame();
        if (EFF_WORK* e = sprite.get()) {
            if (moving) {
                if (e->scaleX < kKeyFull) {
                    e->scaleX += kKeyGrow;
                    e->scaleY += kKeyGrow;
                }
                e->pos[2] -= e->pos[2] / 5.0f;
            }
            if (viewNumber == 5 || viewNumber == 6)
                e->flags |= EFF_HIDDEN;
            else
                e->flags &= ~EFF_HIDDEN;
        }
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kPlacedR));
        TSNextProcess(1);
        if (fa->status & FA_ST_HIT) {
            const FA_DATA* by = faStriker(fa);
            if (by && by->cls > FA_CLS_SHOT && by->owner && (by->owner->side & 1) == side) {
                startDisc(fa, by, pl);
                break;
            }
            fa->status &= ~FA_ST_HIT;
        }
        if (faMovingFrame() && playFlag == 1 && pl->action != NESSA_BRUTAL_HARP) --fa->counter;
        while (timeStop) TSNextProcess(1);
    }
    end();
}
