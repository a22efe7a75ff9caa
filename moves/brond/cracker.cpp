// Brond's cracker: a cluster bomb. The bomb (crackerParent, row 121) comes into
// view in his hand (cue 10 hidden, 0 shown), is thrown along his facing on cue
// 1 at 120 a counted frame, slowing by 0.022 of that, pulled 10 toward -y and
// sinking, spinning and blinking, bouncing off the walls; a fighter or a clash
// ends it in a flash, and once slower than 24 (after 37 counted frames with no
// hit) it bursts (cue 2): six fragments (crackerChild, row 122) leave one after
// another in a six-pointed star that starts toward the opponent, slide out
// striking only shots and explode where they stop, and the follower (the child
// that rode with the bomb) explodes at the burst point. Cue 3 is the bomb's
// end, which its children read.
#include <algorithm>
#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kCrackerModelPart = 3;   // the cluster bomb of his effect-model set
constexpr float kBombR = 75.0f;
constexpr float kThrow = 120.0f;
constexpr float kBombDecel = 0.022f;   // of the launch velocity per counted frame
constexpr float kCrackerPull = 10.0f;  // toward -y per counted frame, whatever the heading
constexpr float kSink = 0.2f;
constexpr float kBurstBelow = 24.0f;
constexpr float kSpinX = 2.0f, kSpinY = -10.0f;
constexpr int kBlink = 4;
constexpr float kSlide = 90.0f;
constexpr float kChildDecel = 0.05f;
constexpr float kChildR = 320.0f;      // a child's published radius
constexpr int kFuse = 5;               // counted frames from a child's stop to its explosion
constexpr int kTrailEvery = 8;
constexpr float kCrackerSparkScale = 1.92f;
constexpr float kExplosionScale = 6.4f;
constexpr float kFlashFighter = 4.8f, kFlashThrough = 1.5f, kFlashClash = 3.2f;
constexpr int kFlashFrame = 3;
constexpr int kThrowSound = 42, kCrackerBurstSound = 35, kBangSound = 36;  // common bank
// A sliding child meets only shots; its explosion has the special masks.
constexpr uint32_t kSlideMask[2] = {0xa8028, 0x54014};
constexpr uint32_t kExplodeMask[2] = {0xa222a, 0x51115};
// An explosion's radius by its animation step (each cell held two steps); -1 ends the child.
constexpr float kExplosionR[15] = {100, 100, 180, 180, 230, 230, 250, 250, 270, 270, 300, 300, 320, 320, -1};
// The bomb's size by its projected depth: 2.2 near, 1.0 far.
const float kDepthX[2] = {0.0015f, 0.015f};
const float kDepthY[2] = {2.2f, 1.0f};

void crackerFlash(float x, float y, float scale) {
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, 0);
    if (!e) return;
    e->pos[0] = x;
    e->pos[1] = y;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = scale;
    e->frame = kFlashFrame;
    e->func = brondFx::bombEffFunc;
}

FA_DATA* crackerStartChild(FA_DATA* bomb, int j) {
    PL_DATA* pl = bomb->owner;
    const int side = pl->side & 1;
    FA_DATA* c = startFA(pl->slots, MV_CRACKER_CHILD, bomb->priv[0], bomb->priv[1], bomb->targetType, kSlideMask[side]);
    if (!c) return nullptr;
    faSlotRefSet(c, 0, bomb);
    c->priv[2] = j;
    return c;
}

float explosionR(const EFF_WORK* e) { return kExplosionR[std::min<int>(e->frame, 14)]; }

}  // namespace

namespace brondFx {

void bombEffFunc(EFF_WORK* e) {
    if (e->age % 4 != 0) return;
    EFF_WORK* b = effectSet(nullptr, &commonEffectInfo[7], 2, 0);
    if (!b) return;
    b->scaleX = e->scaleX * 0.5f;
    b->scaleY = e->scaleY * 0.5f;
    const float d = float(511 + (ksRand() & 0x1ff)) * b->scaleX * 5.0f / 32.0f;
    const float a = float(ksRand() % 360) * 0.01745328f;
    b->pos[0] = e->pos[0] + d * std::cos(a);
    b->pos[1] = e->pos[1] + d * std::sin(a);
    b->pos[2] = 0.0f;
    b->rot = float(ksRand() % 360);
    b->func = nullptr;
}

}  // namespace brondFx

namespace {

// One cracker: its model drawn from a matrix of its own (at his hand, then
// spinning in flight), the throw's speed and braking.
struct Cracker {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EM_ITEM* model = nullptr;
    float depthTable[2] = {0, 0};
    unsigned counter = 0;
    uint16_t seen = 0xffff;
    float hand[16];
    float spinX = 0.0f, spinY = 0.0f;
    float accX = 0.0f, accY = 0.0f;

    explicit Cracker(FA_DATA* f)
        : fa(f), pl(f->owner), side(f->owner->side & 1),
          hand{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, f->owner->posX, f->owner->posY, f->owner->posZ, 1} {}

    // In his hand: the matrix of his hand part, turned; false when he is hit,
    // and the bomb ends unthrown.
    bool inHand() {
        if (faOwnerHit(fa)) return false;
        const int part = pl->attackPart;
        if (pl->motion && part >= 0 && part < MT_PART_MAX) {
            NgrLoadMatrixf(pl->motion->matrix[part]);
        } else {
            NgrTranslatef(pl->posX, pl->posY, pl->posZ);
        }
        NgrTranslateYf(1.0f);
        NgrTranslateZf(1.0f);
        NgrRotateXf(45.0f);
        NgrRotateYf(45.0f);
        NgrGetMatrixf(hand);
        fa->posX = hand[12];
        fa->posY = hand[13];
        fa->posZ = hand[14];
        return true;
    }

    // Thrown: along his facing, braking, falling toward the floor, bouncing
    // off the walls, spinning.
    void thrown(bool moving) {
        if (seen != CRACKER_CUE_THROWN) {
            fa->posX = hand[12];
            fa->posY = hand[13];
            fa->posZ = hand[14];
            fa->rotY = pl->rotY;
            float c, s;
            faDirection(fa->rotY, &c, &s);
            fa->velX = kThrow * c;
            fa->velY = kThrow * s;
            accX = kBombDecel * fa->velX;
            accY = kBombDecel * fa->velY;
            fa->threat = FA_THREAT_SHOT;
            soundOnSE(kThrowSound);
        }
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY - kCrackerPull;
            fa->posZ -= kSink * fa->posZ;
            fa->velX -= accX;
            fa->velY -= accY;
        }
        // The walls: at most one bounce a frame, the y wall first.
        const float h = kekkaiWidth * 0.5f;
        if (std::fabs(fa->posY) > h) {
            fa->posY = std::copysign(h, fa->posY);
            fa->velY = -fa->velY;
            accY = -accY;
            fa->rotY = uint16_t(-int(fa->rotY) & 0xfff);
        } else if (std::fabs(fa->posX) > h) {
            fa->posX = std::copysign(h, fa->posX);
            fa->velX = -fa->velX;
            accX = -accX;
            fa->rotY = uint16_t((2048 - int(fa->rotY)) & 0xfff);
        }
        faRegister2(fa, kBombR, kBombR, fa->rotY);
        fa->radius = kBombR;
        if (moving) {
            spinX += kSpinX;
            spinY += kSpinY;
        }
        if (model) EMLinkPart(model, EM_OPAQUE);
        NgrLoadMatrixf(hand);
        NgrRotateXf(spinX);
        NgrRotateYf(spinY);
    }

    // The model drawn from the matrix the bomb writes: nearer the camera,
    // larger; it blinks every few counted frames.
    void drawModel(bool moving) {
        float m[16];
        NgrGetMatrixf(m);
        NgrLoadIdentity();
        const float at[3] = {fa->posX, fa->posY, fa->posZ};
        float screen[3] = {0.0f, 0.0f, 1.0f};
        NgrProjectToScreen(at, screen);
        NgrLoadMatrixf(m);
        NgrScalef(spline(screen[2], kDepthX, kDepthY, depthTable, 2));
        NgrGetMatrixf(model->worldMatrix);
        model->worldMatrix[12] = fa->posX;
        model->worldMatrix[13] = fa->posY;
        model->worldMatrix[14] = fa->posZ;
        if (moving && counter % kBlink == 0) {
            if (model->flags & EM_NO_SHADING)
                EMUnlinkPart(model, EM_NO_SHADING);
            else
                EMLinkPart(model, EM_NO_SHADING);
        }
    }

    // What it met: false when a hit on it (a flash, one for two bombs) or a
    // fighter struck ends it.
    bool read() {
        if (fa->status & FA_ST_HIT) {
            if (const DAMAGE_INFO* d = getDamInfo(fa->targetId)) {
                // Both players' bombs meeting show one flash, player 1's.
                const auto* by = static_cast<const PL_DATA*>(d->attacker);
                const bool bombs =
                    by && by->side >= 2 && static_cast<const FA_DATA*>(d->attacker)->move == MV_CRACKER_PARENT;
                if (!(side == 1 && bombs)) crackerFlash(d->x, d->y, kFlashClash);
                soundOnSE(kBangSound);
                shotOutSel(fa);
                return false;
            }
        }
        if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            const auto* who = static_cast<const PL_DATA*>(h->target);
            if (who && who->side < 2) {
                const bool through = who->status & PL_ST_BEING_HIT;
                crackerFlash(h->x, h->y, through ? kFlashFighter * kFlashThrough : kFlashFighter);
                if (through) damageEffect(pl, &brondEffectInfo[3], side, 0.5f, 6, 5);
                soundOnSE(kBangSound);
                return false;
            }
        }
        return true;
    }

    // The burst: six fragments out, and two counted frames before it ends.
    void burst() {
        soundOnSE(kCrackerBurstSound);
        fa->targetId = fa->attackId = -1;
        fa->threat = FA_THREAT_NONE;
        for (int j = 6; j >= 1; --j) crackerStartChild(fa, j);
        for (int n = 0; n < 2;) {
            TSNextProcess(1);
            if (faMovingFrame()) ++n;
        }
    }
};

}  // namespace

void crackerParent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3, FA_ANY_SPECIAL, FA_WAIT_OUT_STOP, FT_BROND)) return;

    Cracker b(fa);
    b.model = pl->effectModels ? EMBasicSet(pl->effectModels, kCrackerModelPart, EM_GIVEN_MATRIX) : nullptr;
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->radius = kBombR;
    fa->targetId = fa->attackId = -1;
    maketable(kDepthX, kDepthY, b.depthTable, 2);
    crackerStartChild(fa, 0);  // the follower

    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue == CRACKER_CUE_BURST) {
            b.burst();
            break;
        }
        const bool moving = !(timeSlow & 1);
        NgrPushMatrix();
        NgrLoadIdentity();
        if (cue == CRACKER_CUE_SHOWN && b.model) EMLinkPart(b.model, EM_OPAQUE);
        if (cue == CRACKER_CUE_SHOWN || cue == CRACKER_CUE_HIDDEN) {
            if (!b.inHand()) {
                NgrPopMatrix();
                break;
            }
        } else if (cue == CRACKER_CUE_THROWN) {
            b.thrown(moving);
        }
        if (b.model) b.drawModel(moving);
        NgrPopMatrix();
        b.seen = cue;
        if (moving) ++b.counter;
        TSNextProcess(1);
        if (!b.read()) break;
        if (b.seen == CRACKER_CUE_THROWN && fa->cue == CRACKER_CUE_THROWN &&
            std::hypot(fa->velX, fa->velY) < kBurstBelow)
            fa->cue = CRACKER_CUE_BURST;
        while (timeStop) TSNextProcess(1);
    }

    fa->cue = CRACKER_CUE_ENDED;
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    if (b.model) EMFree(b.model);
    TSNextProcess(2);
}

void crackerChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    const FA_REF bomb = faSlotRef(fa, 0);
    const int j = fa->priv[2];
    // A bomb whose slot is gone reads as ended.
    auto bombCue = [&]() -> uint16_t {
        const FA_DATA* b = bomb.get();
        return b ? b->cue : uint16_t(CRACKER_CUE_ENDED);
    };
    const uint16_t wanted = j == 0 ? CRACKER_CUE_THROWN : CRACKER_CUE_BURST;
    while (bombCue() != wanted) {
        if (bombCue() == CRACKER_CUE_ENDED) return;
        TSNextProcess(1);
    }
    const FA_DATA* b = bomb.get();
    fa->posX = b->posX;
    fa->posY = b->posY;
    fa->posZ = 0.0f;
    const PL_DATA* opp = pl->opponent;
    const int toward = opp ? int(faDirectionTo(fa, opp->posX, opp->posY)) : int(pl->rotY);
    fa->rotY = uint16_t((toward + (j - 1) * 4096 / 6) & 0xfff);
    // The delay: 3 j frames, twice as long in slow motion. It ends at 0 or
    // below: after an odd count of slowed frames it steps past 0.
    for (int delay = 6 * j; delay > 0;) {
        delay -= timeSlow ? 1 : 2;
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
    }
    unsigned counter = 11;
    float c, s;
    faDirection(fa->rotY, &c, &s);
    fa->velX = kSlide * c;
    fa->velY = kSlide * s;
    float accX = kChildDecel * fa->velX, accY = kChildDecel * fa->velY;
    fa->cls = FA_CLS_SPECIAL;
    fa->radius = kChildR;
    fa->targetId = fa->attackId = -1;
    fa->threat = FA_THREAT_CLOSE;
    EFF_REF spark = effectSet(nullptr, &brondEffectInfo[20], side, 0);
    auto end = [&] {
        if (EFF_WORK* e = spark.get(); e && e->slot == side) deleteDrawList(&e->head);
        fa->threat = FA_THREAT_NONE;
        fa->radius = -1.0f;
        fa->targetId = fa->attackId = -1;
        TSNextProcess(2);
    };
    if (!spark) {
        end();
        return;
    }
    spark->pos[0] = fa->posX;
    spark->pos[1] = fa->posY;
    spark->pos[2] = 0.0f;
    spark->scaleX = spark->scaleY = kCrackerSparkScale;
    if (j == 0) spark->flags = (spark->flags & ~EFF_TOWARD) | EFF_AWAY;
    float r = explosionR(spark);

    if (j == 0) {  // the follower rides with the bomb until it bursts
        for (;;) {
            TSNextProcess(1);
            const uint16_t cue = bombCue();
            if (cue == CRACKER_CUE_ENDED) {
                end();
                return;
            }
            if (const FA_DATA* now = bomb.get()) {
                fa->posX = now->posX;
                fa->posY = now->posY;
                if (spark) {
                    spark->pos[0] = fa->posX;
                    spark->pos[1] = fa->posY;
                }
            }
            if (cue == CRACKER_CUE_BURST) break;
        }
    }

    bool stopped = false, exploded = false;
    while (spark && r > 0.0f) {
        const bool moving = !(timeSlow & 1);
        if (moving) {
            if (j) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            }
            fa->velX -= accX;
            fa->velY -= accY;
        }
        if (!stopped && !(fa->velX * accX > 0.0f) && !(fa->velY * accY > 0.0f)) {
            stopped = true;
            fa->velX = fa->velY = accX = accY = 0.0f;
            counter = 0;
        }
        if (stopped) {
            if (counter == kFuse && !exploded) {
                exploded = true;
                EffectChange(spark, &commonEffectInfo[7], 2);
                changeAnimPat(spark, 2);
                spark->scaleX = spark->scaleY = kExplosionScale;
                spark->func = nullptr;
                fa->attackMask = kExplodeMask[side];
                soundOnSE(kBangSound);
            }
            if (counter > kFuse) {
                r = explosionR(spark);
                if (opp) fa->rotY = faDirectionTo(fa, opp->posX, opp->posY);
            }
        }
        if (r <= 0.0f) break;
        spark->pos[0] = fa->posX;
        spark->pos[1] = fa->posY;
        if (moving) spark->rot = float(ksRand() % 360);
        if (!stopped && moving && counter % kTrailEvery == 0) {
            if (EFF_WORK* t = effectSet(nullptr, &brondEffectInfo[20], side, 0)) {
                t->pos[0] = fa->posX;
                t->pos[1] = fa->posY;
                t->pos[2] = 0.0f;
                t->scaleX = t->scaleY = kCrackerSparkScale;
                effSetWorkF(t, 1, -0.05f);
                effSetWorkF(t, 3, 0.0f);
                t->work[4] = uint16_t(int16_t(-16));
                t->func = timeFadeEffect;
            }
        }
        if (moving) ++counter;
        faRegister2(fa, r, r, fa->rotY);
        fa->radius = kChildR;
        TSNextProcess(1);
        if ((fa->status & FA_ST_HIT) && getDamInfo(fa->targetId)) {
            shotOutSel(fa);
            break;
        }
        if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            const auto* who = static_cast<const PL_DATA*>(h->target);
            if (who && who->side < 2) {
                if (who->status & PL_ST_BEING_HIT) damageEffect(pl, &brondEffectInfo[3], side, 0.4f, 6, 5);
                break;
            }
        }
        while (timeStop) TSNextProcess(1);
    }
    end();
}
