// Brond's all-range missile: a salvo of twelve small homing missiles. The
// parent (row 65) fires child k from his launcher part 49 or 32 on the 21 + 4k-th
// counted frame after cue 1; each child (row 66) drifts out spinning and
// slowing for 16 moving frames, hovers 16 more, turns in toward the line of his
// facing until it crosses it, homes on a point near the opponent (re-aimed
// every tenth frame until its counter passes 70), wanders a while and bursts
// in a blast four times its size, registered in two frames. It registers
// nothing before its flight. allRangeCtrlFlag counts the children alive: his
// command refuses another salvo until it is 0 again.
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "fighters/brond/brondActions.h"
#include "game/state/world.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"

ALL_RANGE_MISSILE_WORK allRangeMissileWork[2];

namespace {

// The launch velocity in his own frame and the launcher part of each child.
struct ARM2D_VECT {
    float x, y, z;
    int32_t part;
};

// Child k leaves on the first counted frame whose counter is above entry k.
const int32_t arm2DfireTime[13] = {20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, -1};
// Child k's wander lasts this + 30 frames.
const int32_t arm2DwaitTime[12] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24};
const ARM2D_VECT arm2Dvect[12] = {
    {40, 80, -40, 49}, {40, -40, 80, 32}, {40, 40, -80, 49},  {80, 80, 80, 32},
    {40, -80, -40, 49}, {40, 40, 80, 32}, {80, 80, -80, 49},  {40, 80, 40, 32},
    {40, -40, -80, 49}, {40, -80, 40, 32}, {80, -80, -80, 49}, {80, -80, 80, 32},
};

constexpr float kFireOffsetX = -1.5f;  // the launch point along the launcher part's x
constexpr int kModelPart = 2;           // the small missile of his effect-model set
constexpr float kModelScale = 1.5f;
constexpr float kRadius = 60.0f;
constexpr float kBurst = 4.0f;          // the burst's radius, times the missile's
constexpr float kSpeed = 60.0f;
constexpr float kAccel = 6.0f;
constexpr float kDrag = 0.8f;           // the drift's slowing per moving frame
constexpr int kSpin = 384;
constexpr int kDriftEnd = 30;           // the drift ends once the counter passes this
constexpr int kHover = 15;
constexpr int kTurnStep = 64;
constexpr int kTurnMax = 512;           // the turn-in holds 45 degrees off his facing
constexpr int kHomingEnd = 70;
constexpr int kReaim = 10;
constexpr int kTurnLimit = 90;          // moving frames a turn-in may last
constexpr int kHold = 20;
constexpr int kSalvoSound = 37;         // own bank
constexpr int kBurstSound = 40;         // common bank
constexpr float kUnit = 0.087890625f;   // degrees per direction unit

enum : int32_t { PARENT_WAITING = 0, PARENT_FIRING = 1, PARENT_DONE = 2 };
enum : int32_t { CHILD_DRIFT = 1, CHILD_HOVER = 2, CHILD_FLIGHT = 3, CHILD_BURST = 4, CHILD_DONE = 5 };
enum FlightMode { TURN_PLUS, TURN_MINUS, HOMING, WANDER };

void smoke(int side, const float* at, float dx, float dy) {
    EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0);
    if (!e) return;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = e->scaleY = 1.92f;
    e->flags &= ~EFF_TOWARD;
    e->rot = float(ksRand() % 360);
    e->func = missileSmoke;
    effSetWorkF(e, 1, dx);
    effSetWorkF(e, 2, dy);
    effSetWorkF(e, 3, 0.03f);
    e->work[4] = 255;
}

// The launch velocity of row k turned by his attitude.
void launchVelocity(const PL_DATA* pl, const ARM2D_VECT& v, float* out) {
    float m[16];
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrRotateXf(float(pl->rotX) * kUnit);
    NgrRotateYf(float(pl->rotY) * kUnit);
    NgrTranslatef(v.x, v.y, v.z);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    for (int i = 0; i < 3; ++i) out[i] = m[12 + i];
}

// The launch point: kFireOffsetX along the launcher part's own x axis; his
// own position while the pod is not placed (its matrix not made this frame).
void launchPoint(const PL_DATA* pl, int part, float* at, float* partPos) {
    const MT_DATA* mt = pl->motion;
    if (!mt || part < 0 || part >= MT_PART_MAX || mt->matrix[part][15] == 0.0f) {
        at[0] = partPos[0] = pl->posX;
        at[1] = partPos[1] = pl->posY;
        at[2] = partPos[2] = pl->posZ;
        return;
    }
    faPartPosition(pl, part, partPos);
    const float* m = mt->matrix[part];
    for (int i = 0; i < 3; ++i) at[i] = m[12 + i] + kFireOffsetX * m[i];
}

void countDown(int side) {
    int16_t& live = allRangeMissileWork[side].allRangeCtrlFlag;
    if (live > 0) --live;
}

}  // namespace

void allRangeMissile(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->priv[1] = PARENT_WAITING;
    int k = 0, t = 0;
    uint16_t seen = 0xffff;
    while (fa->priv[1] != PARENT_DONE) {
        if (timeStop || (timeSlow & 1)) {
            TSNextProcess(1);
            continue;
        }
        if (fa->cue != seen) {
            if (fa->cue == 0) fa->priv[1] = PARENT_WAITING;
            if (fa->cue == 1) {
                plSound(pl, kSalvoSound, 0);
                t = 0;
                fa->priv[1] = PARENT_FIRING;
            }
        }
        // Waiting for the cue, the salvo gives up when he is hit or taken out
        // of his action (a round's end, a throw): it would wait for ever.
        if (fa->priv[1] == PARENT_WAITING &&
            ((t <= 3 && pl->action < ACT_SPECIAL1) || faCastLost(fa, BROND_ALL_RANGE_MISSILE)))
            fa->priv[1] = PARENT_DONE;
        if (fa->priv[1] == PARENT_FIRING && t > arm2DfireTime[k]) {
            const ARM2D_VECT& v = arm2Dvect[k];
            float at[3], part[3];
            launchPoint(pl, v.part, at, part);
            if (FA_DATA* c = faStartChild(fa, MV_ALL_RANGE_MISSILE2, pl->rotY, at[0], at[1])) {
                c->priv[0] = 0;
                c->priv[1] = arm2DwaitTime[k] + 30;
                c->priv[2] = k;
                c->priv[3] = 0;
                float vel[3];
                launchVelocity(pl, v, vel);
                c->velX = vel[0];
                c->velY = vel[1];
                c->work0 = vel[2];  // spdZ
                c->posZ = at[2];
                smoke(side, at, 0.3f * (at[0] - part[0]), 0.3f * (at[1] - part[1]));
                ++allRangeMissileWork[side].allRangeCtrlFlag;
            }
            ++k;
            if (arm2DfireTime[k] < 0) fa->priv[1] = PARENT_DONE;
        }
        ++t;
        seen = fa->cue;
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) fa->priv[1] = PARENT_DONE;
    }
}

void allRangeMissile2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    EM_ITEM* model = pl->effectModels ? EMBasicSet(pl->effectModels, kModelPart, EM_NO_SHADING | EM_OWN_XYZ | EM_OPAQUE)
                                      : nullptr;
    if (!model) {
        countDown(side);
        return;
    }
    faSetUp(fa);
    int32_t& state = fa->priv[3];
    int32_t& wander = fa->priv[1];
    state = CHILD_DRIFT;
    const uint16_t heading = pl->rotY;
    fa->rotY = uint16_t((ksRand() * 4096) >> 15);
    float radius = kRadius;
    fa->radius = radius;
    for (int i = 0; i < 3; ++i) model->scale[i] = kModelScale;
    model->rot[0] = model->rot[1] = 0.0f;
    model->rot[2] = 360.0f - float(fa->rotY) * kUnit;
    model->trans[0] = fa->posX;
    model->trans[1] = fa->posY;
    model->trans[2] = fa->posZ;
    const float launchX = pl->posX, launchY = pl->posY;
    const float ox = float(((ksRand() * 256) >> 15) - 128);
    const float oy = float(((ksRand() * 256) >> 15) - 128);
    int h = 0, hover = kHover, turning = 0;
    FlightMode mode = TURN_MINUS;
    bool armed = false;
    EFF_WORK exhaust{};
    EFF_WORK* own[1] = {&exhaust};
    auto burst = [&] {
        if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
            f->pos[0] = fa->posX;
            f->pos[1] = fa->posY;
            f->pos[2] = fa->posZ;
            f->scaleX = f->scaleY = 3.84f;
        }
        soundOnSE(kBurstSound);
    };

    while (state != CHILD_DONE) {
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) {
            switch (state) {
            case CHILD_DRIFT:
                ++h;
                fa->rotY = uint16_t((fa->rotY + kSpin) & 0xfff);
                fa->velX *= kDrag;
                fa->velY *= kDrag;
                fa->work0 *= kDrag;
                if (h > kDriftEnd) {
                    state = CHILD_HOVER;
                    fa->velX = fa->velY = fa->work0 = 0.0f;
                }
                break;
            case CHILD_HOVER:
                fa->rotY = uint16_t((fa->rotY + kSpin) & 0xfff);
                if (--hover < 0) {
                    state = CHILD_FLIGHT;
                    fa->rotY = heading;
                    armed = true;
                    if (effectSet(&exhaust, &brondEffectInfo[12], side, EFF_HIDDEN)) {
                        exhaust.pos[0] = fa->posX;
                        exhaust.pos[1] = fa->posY;
                        exhaust.pos[2] = fa->posZ;
                        exhaust.scaleX = exhaust.scaleY = 1.92f;
                        exhaust.flags &= ~EFF_TOWARD;
                    }
                    const int d = (int(heading) - int(faDirectionTo(fa, launchX, launchY))) & 0xfff;
                    fa->threat = FA_THREAT_SHOT;
                    mode = d > 2047 ? TURN_PLUS : TURN_MINUS;
                }
                break;
            case CHILD_FLIGHT: {
                exhaust.flags &= ~EFF_HIDDEN;
                const int toOwner = faDirectionTo(fa, pl->posX, pl->posY);
                const int side0 = (int(heading) - toOwner) & 0xfff;
                if (mode == TURN_PLUS) {
                    fa->rotY = uint16_t((fa->rotY + kTurnStep) & 0xfff);
                    const int limit = (heading + kTurnMax) & 0xfff;
                    if (((limit - int(fa->rotY)) & 0xfff) > 2047) fa->rotY = uint16_t(limit);
                    if (side0 < 2047) mode = HOMING;
                } else if (mode == TURN_MINUS) {
                    fa->rotY = uint16_t((fa->rotY - kTurnStep) & 0xfff);
                    const int limit = (heading - kTurnMax) & 0xfff;
                    if (((limit - int(fa->rotY)) & 0xfff) < 2047) fa->rotY = uint16_t(limit);
                    if (side0 > 2047) mode = HOMING;
                } else if (mode == HOMING) {
                    if (h % kReaim == 0 && pl->opponent)
                        fa->rotY = faDirectionTo(fa, pl->opponent->posX + ox, pl->opponent->posY + oy);
                    if (h > kHomingEnd) mode = WANDER;
                } else {
                    const int r = (ksRand() * 64) >> 15;
                    fa->rotY = uint16_t((fa->rotY + r - 32) & 0xfff);
                    --wander;
                }
                float c, s;
                faDirection(fa->rotY, &c, &s);
                if (mode == TURN_PLUS || mode == TURN_MINUS) {
                    fa->velX = kSpeed * c;
                    fa->velY = kSpeed * s;
                    // A missile that never crosses his facing line (he keeps
                    // walking ahead of it) would fly for ever and lock the
                    // salvo for the round: it bursts at the arena's edge or at
                    // the end of its turn-in.
                    if (++turning > kTurnLimit || faOutOfBounds(fa)) wander = -1;
                } else {
                    fa->velX += kAccel * c;
                    fa->velY += kAccel * s;
                    if (const float v = std::hypot(fa->velX, fa->velY); v > kSpeed) {
                        fa->velX *= kSpeed / v;
                        fa->velY *= kSpeed / v;
                    }
                }
                exhaust.rot = float(fa->rotY) * kUnit;
                exhaust.pos[0] = fa->posX;
                exhaust.pos[1] = fa->posY;
                exhaust.pos[2] = fa->posZ;
                if (h > 4 && h % 5 == 0) {
                    const float at[3] = {fa->posX - 5.0f * fa->velX, fa->posY - 5.0f * fa->velY, fa->posZ};
                    smoke(side, at, 0.25f * fa->velX, 0.25f * fa->velY);
                }
                if (wander < 0) {
                    state = CHILD_BURST;
                    burst();
                    h = 0;
                    radius *= kBurst;
                }
                break;
            }
            case CHILD_BURST:
                state = CHILD_DONE;
                break;
            default:
                break;
            }
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->posZ += fa->work0;
            model->trans[0] = fa->posX;
            model->trans[1] = fa->posY;
            model->trans[2] = fa->posZ;
            model->rot[2] = 360.0f - float(fa->rotY) * kUnit;
            ++h;
        }
        if (h & 1)
            EMUnlinkPart(model, EM_NO_SHADING);
        else
            EMLinkPart(model, EM_NO_SHADING);
        if (!armed) {
            TSNextProcess(1);
            continue;
        }
        faRegister2(fa, radius, radius, fa->rotY);
        TSNextProcess(1);
        const FA_READ r = faRead(fa);
        if (r.clash) {
            shotOutSel(fa);
            break;
        }
        if (r.strike) {
            if (state < CHILD_BURST) burst();
            break;
        }
    }

    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    if ((exhaust.flags & EFF_IN_USE) && !(exhaust.flags & EFF_FREEING)) deleteDrawList(&exhaust.head);
    EMFree(model);
    countDown(side);
    TSNextProcess(kHold);
    faWaitUnlinked(own, 1);
}
