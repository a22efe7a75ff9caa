// Ylvane's blaze shot (rows 24 and 25): a fire ball gathers between her hands
// in the wind-up, is released along her facing and flies until it strikes or
// leaves the arena; let go of the strong button at the throw's key (or later,
// while she holds it) and the ball bursts into a fan of five smaller fire balls
// turned toward the opponent. After 120 frames of flight it takes no more
// orders (BLAZE_CUE_LATE). The mother paints fire on a victim; the children never do.
//
// In detail: the mother gathers until cue 1, flies at 72 with no lifetime and
// writes cue 3 after 120 frames of flight; cue 2 bursts it into the five
// children (blazeFanCentre: the fan turned toward the opponent by at most +128
// or -129), small shots on the normal shot's masks. A child finds its mother
// through faSlotRef. The callbacks are in the namespace blazeShot (the win pose
// has callbacks of the same names); bombAnim is the burst flash's animation.
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

// The burst flash's first animation: pictures 0 to 13, two ticks each, then
// the flash is deleted.
const uint8_t bombAnim[29] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 0x81};

namespace {

constexpr float kBlazeshtSpeed = 72.0f;
constexpr float kBlazeshtRadius = 100.0f, kBlazeshtChildRadius = 50.0f;
constexpr int kOrders = 120;  // frames of flight after which it takes no more orders
constexpr int kBlazeshtChildren = 5;
constexpr int kBlazeshtSoundRelease = 37, kBlazeshtSoundBurst = 39;  // own bank
constexpr int kBlazeshtHandA = 11, kBlazeshtHandB = 8;

void handFlames(const PL_DATA* pl, int side, float rayOffset) {
    for (const int part : {kBlazeshtHandA, kBlazeshtHandB})
        if (EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[0], side, 0)) {
            faPartPosition(pl, part, e->pos);
            e->scaleX = e->scaleY = 1.28f;
            e->rayOffset = rayOffset;
            e->func = blazeShot::handFireFunc;
        }
}

void handsMidpoint(const PL_DATA* pl, float* m) {
    float a[3], b[3];
    faPartPosition(pl, kBlazeshtHandB, a);
    faPartPosition(pl, kBlazeshtHandA, b);
    for (int k = 0; k < 3; ++k) m[k] = (a[k] + b[k]) * 0.5f;
}

void blazeshtFollow(EFF_WORK* head, const FA_DATA* fa) {
    head->pos[0] = fa->posX;
    head->pos[1] = fa->posY;
    head->pos[2] = fa->posZ;
}

// The arena-edge test on the head's position.
bool headOut(const EFF_WORK* head) {
    const float edge = 1.5f * kekkaiWidth;
    return head->pos[0] > edge || head->pos[0] < -edge || head->pos[1] > edge || head->pos[1] < -edge;
}

// The ending a mother and a child share: the head to its end animations, hidden
// at once; the slot drifts on with it until the end animation has deleted it.
void endWithHead(FA_DATA* fa, EFF_WORK* head) {
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    EFF_WORK* own[1] = {head};
    if (head->flags & EFF_IN_USE) {
        effectToEndAnimation(head);
        head->flags |= EFF_HIDDEN;
        head->age = 0;
    }
    while ((head->flags & EFF_IN_USE) && !(head->flags & EFF_FREEING)) {
        if (!(timeSlow & 1)) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            blazeshtFollow(head, fa);
        }
        faYield();
    }
    faWaitUnlinked(own, 1);
}

}  // namespace

uint16_t blazeFanCentre(uint16_t rotY, uint16_t toOpponent) {
    const int d = (int(toOpponent) - int(rotY)) & 0xfff;
    int c;
    if (d > 128 && d <= 2047)
        c = rotY + 128;
    else if (d > 2047 && d < 3967)
        c = rotY - 129;
    else
        c = rotY + d;
    return uint16_t(c & 0xfff);
}

namespace blazeShot {

void handFireFunc(EFF_WORK* e) {
    if (e->age == 10) effectToEndAnimation(e);
}

void ringEffFunc(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->scaleX += 0.5f;
    e->scaleY += 0.25f;
    if (e->age == 10) effectToEndAnimation(e);
    if (e->age > 10 && e->frame >= 3) e->alpha = int16_t(e->alpha > 32 ? e->alpha - 32 : 0);
}

void sparkEffFunc(EFF_WORK* e) {
    e->scaleX -= 0.2f;
    e->scaleY += e->scaleY < 0.0f ? 0.2f : -0.2f;
}

}  // namespace blazeShot


void blazeShotMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    EFF_WORK head{};
    if (effectSet(&head, &ylvaneEffectInfo[5], side, EFF_HIDDEN)) head.scaleX = head.scaleY = 6.4f;
    int32_t& age = head.age;
    fa->priv[0] = fa->cue;
    fa->priv[1] = 0;

    // One step of flight: the move, the head, the sparks behind, the circles.
    auto flightStep = [&] {
        fa->priv[0] = fa->cue;
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            blazeshtFollow(&head, fa);
            if (age % 8 == 0)
                if (EFF_WORK* s = effectSet(nullptr, &ylvaneEffectInfo[6], side, 0)) {
                    s->pos[0] = fa->posX - 3.0f * fa->velX;
                    s->pos[1] = fa->posY - 3.0f * fa->velY;
                    s->pos[2] = 0.0f;
                    s->scaleX = s->scaleY = 8.32f;
                    if (ksRand() & 1) s->scaleY = -s->scaleY;
                    s->rot = head.rot;
                    s->func = blazeShot::sparkEffFunc;
                }
        }
        faRegister2(fa, kBlazeshtRadius, kBlazeshtRadius, fa->rotY);
        if (age > kOrders) fa->cue = BLAZE_CUE_LATE;
        // Without its sprite (the list refused it) the ball keeps its own time.
        if (!(head.flags & EFF_IN_USE) && faMovingFrame()) ++age;
        TSNextProcess(1);
    };

    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue == BLAZE_CUE_WIND) {
            if (!(timeSlow & 1) && age % 3 == 0 && age > 3) handFlames(pl, side, 0.0f);
            if (!faHandGuard(fa, ACT_SHOOT_S0)) break;  // the hand guard: hit, or out of action 40
            fa->priv[0] = cue;
            while (timeStop) TSNextProcess(1);
            TSNextProcess(1);
            if (!(head.flags & EFF_IN_USE) && faMovingFrame()) ++age;
        } else if (cue == BLAZE_CUE_RELEASE || cue == BLAZE_CUE_LATE) {
            if (cue == BLAZE_CUE_RELEASE && fa->priv[0] != BLAZE_CUE_RELEASE) {
                float mid[3];
                handsMidpoint(pl, mid);
                EFF_WORK* ring = effectSet(nullptr, &ylvaneEffectInfo[2], side, 0);
                if (ring) {
                    std::memcpy(ring->pos, mid, sizeof ring->pos);
                    ring->scaleX = 1.28f;
                    ring->scaleY = 0.64f;
                    ring->rot = faDegrees(pl->rotY) + 90.0f;
                    ring->func = blazeShot::ringEffFunc;
                }
                age = 0;
                head.flags &= ~EFF_HIDDEN;
                head.rot = faDegrees(pl->rotY);
                fa->threat = FA_THREAT_SHOT;
                fa->posX = mid[0];
                fa->posY = mid[1];
                fa->posZ = 0.0f;
                fa->rotY = pl->rotY;
                faSetVelocity(fa, kBlazeshtSpeed);
                fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
                fa->radius = kBlazeshtRadius;
                if (ring) {
                    effSetWorkF(ring, 1, -0.15f * fa->velX);
                    effSetWorkF(ring, 2, -0.15f * fa->velY);
                }
                plSound(pl, kBlazeshtSoundRelease, 0);
                flightStep();
                continue;
            }
            if (!(timeSlow & 1) && age == 4) handFlames(pl, side, -50.0f);
            if (faStandardRead(fa, damageFire) != FA_MET_NOTHING) break;
            if (headOut(&head)) break;
            flightStep();
        } else if (cue == BLAZE_CUE_BURST) {
            // What the flight's last frame met.
            if (faStandardRead(fa, damageFire, FA_GUARD_SILENT) != FA_MET_NOTHING) break;
            fa->priv[0] = cue;
            while (timeStop) TSNextProcess(1);
            if (!(timeSlow & 1)) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            }
            blazeshtFollow(&head, fa);
            faRegister2(fa, kBlazeshtRadius, kBlazeshtRadius, fa->rotY);
            const PL_DATA* opp = pl->opponent;
            const uint16_t centre =
                opp ? blazeFanCentre(fa->rotY, faDirectionTo(fa, opp->posX, opp->posY)) : uint16_t(fa->rotY & 0xfff);
            for (int i = 0; i < kBlazeshtChildren; ++i) {
                FA_DATA* c = startFA(pl->slots, fa->move + 1, DAM_BLOW2, fa->priv[2], fa->targetType, fa->attackMask);
                if (!c) continue;
                c->posX = fa->posX + fa->velX;
                c->posY = fa->posY + fa->velY;
                c->posZ = 0.0f;
                c->rotY = uint16_t((centre + ((340 - 170 * i) & 0xfff)) & 0xfff);
                faSlotRefSet(c, 0, fa);
            }
            plSound(pl, kBlazeshtSoundBurst, 0);
            TSNextProcess(1);
            // What the burst frame's circles met: the children give up then.
            const FA_READ r = faReadShot(fa);
            if (r.clash) {
                fa->priv[1] = 1;
            } else if (r.strike) {
                if (r.strike == FA_MET_FIGHTER) damageFire(pl);
                fa->priv[1] = 1;
            }
            if (fa->priv[1] == 0)
                if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
                    f->pos[0] = fa->posX;
                    f->pos[1] = fa->posY;
                    f->pos[2] = fa->posZ;
                    f->scaleX = f->scaleY = 3.84f;
                    f->anim[0] = bombAnim;
                    f->frame = 0;
                }
            break;
        } else {
            faYield();  // no such cue: wait a frame
        }
    }
    fa->cue = BLAZE_CUE_LATE;
    endWithHead(fa, &head);
}

void blazeShotChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const FA_DATA* mother = faSlotRef(fa, 0).get();
    if (mother && mother->priv[1] != 0) return;
    const int side = pl->side & 1;
    faSetUp(fa, FA_CLS_SHOT);
    fa->threat = FA_THREAT_CLOSE;
    faSetVelocity(fa, kBlazeshtSpeed);
    fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->radius = kBlazeshtChildRadius;
    fa->targetType = side ? 0x8 : 0x4;
    fa->attackMask = side ? 0x41005 : 0x8200a;  // the normal shot's
    EFF_WORK head{};
    if (effectSet(&head, &ylvaneEffectInfo[5], side, 0)) {
        blazeshtFollow(&head, fa);
        head.scaleX = head.scaleY = 3.2f;
        head.rot = faDegrees(fa->rotY);
    }
    for (;;) {
        if (!(timeSlow & 1)) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        blazeshtFollow(&head, fa);
        faRegister2(fa, kBlazeshtChildRadius, kBlazeshtChildRadius, fa->rotY);
        TSNextProcess(1);
        const FA_READ r = faReadShot(fa);
        if (r.clash) break;
        if (r.strike) {
            if (r.strike == FA_MET_GUARD) shotOutSel2(fa);
            break;
        }
        if (headOut(&head)) break;
        while (timeStop) TSNextProcess(1);
    }
    endWithHead(fa, &head);
}
