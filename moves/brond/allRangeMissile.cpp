// Brond's all-range missile: a salvo of twelve small homing missiles. The
// parent (row 65) fires child k from his launcher part 49 or 32 on the 21 + 4k-th
// counted frame after cue 1; each child (row 66) drifts out spinning and
// slowing for 16 moving frames, hovers 16 more, turns in toward the line of his
// facing until it crosses it, homes on a point near the opponent (re-aimed
// every tenth frame until its counter passes 70), wanders a while and bursts
// in a blast four times its size, registered in two frames. It registers
// nothing before its flight. allRangeCtrlFlag counts the children alive: his
// command refuses another salvo until it is 0 again.
//
// allRangeMissile3 and allRangeMissile4 are a parent and a child of an older
// salvo that no action starts: the parent fires ten of the row-66 missiles on
// the frames of timeTable, each with its words and attitude from its row of
// missData; the child flies as a chain of three model items (a carrier, the
// missile, a lead point 30 ahead), levelling its roll, rolling once, and
// bursting in a flash on a hit.
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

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
constexpr int kAllRangeMissileModelPart = 2;           // the small missile of his effect-model set
constexpr float kModelScale = 1.5f;
constexpr float kAllRangeMissileRadius = 60.0f;
constexpr float kAllRangeMissileBurst = 4.0f;  // the burst's radius, times the missile's
constexpr float kAllRangeMissileSpeed = 60.0f;
constexpr float kAllRangeMissileAccel = 6.0f;
constexpr float kDrag = 0.8f;           // the drift's slowing per moving frame
constexpr int kAllRangeMissileSpin = 384;
constexpr int kDriftEnd = 30;           // the drift ends once the counter passes this
constexpr int kHover = 15;
constexpr int kTurnStep = 64;
constexpr int kTurnMax = 512;           // the turn-in holds 45 degrees off his facing
constexpr int kHomingEnd = 70;
constexpr int kReaim = 10;
constexpr int kTurnLimit = 90;          // moving frames a turn-in may last
constexpr int kAllRangeMissileHold = 20;
constexpr int kSalvoSound = 37;                       // own bank
constexpr int kAllRangeMissileBurstSound = 40;        // common bank
constexpr float kAllRangeMissileUnit = 0.087890625f;  // degrees per direction unit

enum : int32_t { PARENT_WAITING = 0, PARENT_FIRING = 1, PARENT_DONE = 2 };
enum : int32_t { CHILD_DRIFT = 1, CHILD_HOVER = 2, CHILD_FLIGHT = 3, CHILD_BURST = 4, CHILD_DONE = 5 };
enum FlightMode { TURN_PLUS, TURN_MINUS, HOMING, WANDER };

EFF_WORK* allRangeMissileSmoke(int side, const float* at, float dx, float dy) {
    EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0);
    if (!e) return nullptr;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = e->scaleY = 1.92f;
    e->flags &= ~EFF_TOWARD;
    e->rot = float(ksRand() % 360);
    e->func = missileSmoke;
    effSetWorkF(e, 1, dx);
    effSetWorkF(e, 2, dy);
    effSetWorkF(e, 3, 0.03f);
    e->work[4] = 255;
    return e;
}

// The launch velocity of row k turned by his attitude.
void launchVelocity(const PL_DATA* pl, const ARM2D_VECT& v, float* out) {
    float m[16];
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrRotateXf(float(pl->rotX) * kAllRangeMissileUnit);
    NgrRotateYf(float(pl->rotY) * kAllRangeMissileUnit);
    NgrTranslatef(v.x, v.y, v.z);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    for (int i = 0; i < 3; ++i) out[i] = m[12 + i];
}

// The older salvo: child k leaves once the counter reaches entry k.
const int32_t timeTable[11] = {10, 16, 22, 28, 34, 40, 46, 52, 58, 64, -1};

constexpr float kOldFireOffsetX = -5.0f;
constexpr float kOldSmokeDrift = 0.05f;
constexpr float kLeadX = -30.0f;        // the lead point in the missile item's space
constexpr float kOldBound = 4000.0f;
constexpr int kOldLife = 1000;
constexpr int kRollStep = 4;
constexpr uint16_t kOldSmokeFrame = 24;  // its puffs start well into their animation

// The launch point `offsetX` along a launcher part's own x axis, and the
// part's position; his own position while the pod is not placed (its matrix
// not made this frame).
void allRangeMissilePartPoint(const PL_DATA* pl, int part, float offsetX, float* at, float* partPos) {
    const MT_DATA* mt = pl->motion;
    if (!mt || part < 0 || part >= MT_PART_MAX || mt->matrix[part][15] == 0.0f) {
        at[0] = partPos[0] = pl->posX;
        at[1] = partPos[1] = pl->posY;
        at[2] = partPos[2] = pl->posZ;
        return;
    }
    faPartPosition(pl, part, partPos);
    const float* m = mt->matrix[part];
    for (int i = 0; i < 3; ++i) at[i] = m[12 + i] + offsetX * m[i];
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
        // Waiting for the cue: out of the special actions in its first four
        // frames, or hit, the salvo gives up.
        if (fa->priv[1] == PARENT_WAITING && ((t <= 3 && pl->action < ACT_SPECIAL1) || faOwnerHit(fa)))
            fa->priv[1] = PARENT_DONE;
        if (fa->priv[1] == PARENT_FIRING && t > arm2DfireTime[k]) {
            const ARM2D_VECT& v = arm2Dvect[k];
            float at[3], part[3];
            allRangeMissilePartPoint(pl, v.part, kFireOffsetX, at, part);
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
                allRangeMissileSmoke(side, at, 0.3f * (at[0] - part[0]), 0.3f * (at[1] - part[1]));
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

namespace {

// One missile of the salvo: its model and exhaust, its drift, hover and
// flight (turning in across his facing, homing, then wandering).
struct Missile {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EM_ITEM* model;
    int32_t& state;
    int32_t& wander;
    uint16_t heading = 0;
    float radius = kAllRangeMissileRadius;
    float launchX = 0.0f, launchY = 0.0f;
    float ox = 0.0f, oy = 0.0f;
    int h = 0, hover = kHover, turning = 0;
    FlightMode mode = TURN_MINUS;
    bool armed = false;
    EFF_WORK exhaust{};

    Missile(FA_DATA* f, EM_ITEM* m)
        : fa(f), pl(f->owner), side(f->owner->side & 1), model(m), state(f->priv[3]), wander(f->priv[1]) {}

    // Out of the pod turned at random, its aim offset a little from the
    // opponent.
    void setUp() {
        state = CHILD_DRIFT;
        heading = pl->rotY;
        fa->rotY = uint16_t((ksRand() * 4096) >> 15);
        fa->radius = radius;
        for (int i = 0; i < 3; ++i) model->scale[i] = kModelScale;
        model->rot[0] = model->rot[1] = 0.0f;
        model->rot[2] = 360.0f - float(fa->rotY) * kAllRangeMissileUnit;
        model->trans[0] = fa->posX;
        model->trans[1] = fa->posY;
        model->trans[2] = fa->posZ;
        launchX = pl->posX;
        launchY = pl->posY;
        ox = float(((ksRand() * 256) >> 15) - 128);
        oy = float(((ksRand() * 256) >> 15) - 128);
    }

    void burst() {
        if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
            f->pos[0] = fa->posX;
            f->pos[1] = fa->posY;
            f->pos[2] = fa->posZ;
            f->scaleX = f->scaleY = 3.84f;
        }
        soundOnSE(kAllRangeMissileBurstSound);
    }

    void drift() {
        ++h;
        fa->rotY = uint16_t((fa->rotY + kAllRangeMissileSpin) & 0xfff);
        fa->velX *= kDrag;
        fa->velY *= kDrag;
        fa->work0 *= kDrag;
        if (h > kDriftEnd) {
            state = CHILD_HOVER;
            fa->velX = fa->velY = fa->work0 = 0.0f;
        }
    }

    // Hovering, spinning, until it lights its exhaust and sets off along his
    // heading, to turn in on the side of his facing it started from.
    void hoverOn() {
        fa->rotY = uint16_t((fa->rotY + kAllRangeMissileSpin) & 0xfff);
        if (--hover >= 0) return;
        state = CHILD_FLIGHT;
        fa->rotY = heading;
        armed = true;
        missileExhaust(&exhaust, fa, side, EFF_HIDDEN, 1.92f);
        const int d = (int(heading) - int(faDirectionTo(fa, launchX, launchY))) & 0xfff;
        fa->threat = FA_THREAT_SHOT;
        mode = d > 2047 ? TURN_PLUS : TURN_MINUS;
    }

    // The flight's steering: turning in until it crosses his facing line, then
    // homing on the opponent now and then, then wandering.
    void steer() {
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
    }

    // The flight: steered, at full speed while turning in, accelerating after,
    // trailing smoke; it bursts once its wander is spent.
    void flight() {
        exhaust.flags &= ~EFF_HIDDEN;
        steer();
        float c, s;
        faDirection(fa->rotY, &c, &s);
        if (mode == TURN_PLUS || mode == TURN_MINUS) {
            fa->velX = kAllRangeMissileSpeed * c;
            fa->velY = kAllRangeMissileSpeed * s;
            // A missile that never crosses his facing line (he keeps
            // walking ahead of it) would fly for ever and lock the
            // salvo for the round: it bursts at the arena's edge or at
            // the end of its turn-in.
            if (++turning > kTurnLimit || faOutOfBounds(fa)) wander = -1;
        } else {
            fa->velX += kAllRangeMissileAccel * c;
            fa->velY += kAllRangeMissileAccel * s;
            if (const float v = std::hypot(fa->velX, fa->velY); v > kAllRangeMissileSpeed) {
                fa->velX *= kAllRangeMissileSpeed / v;
                fa->velY *= kAllRangeMissileSpeed / v;
            }
        }
        exhaust.rot = float(fa->rotY) * kAllRangeMissileUnit;
        exhaust.pos[0] = fa->posX;
        exhaust.pos[1] = fa->posY;
        exhaust.pos[2] = fa->posZ;
        if (h > 4 && h % 5 == 0) {
            const float at[3] = {fa->posX - 5.0f * fa->velX, fa->posY - 5.0f * fa->velY, fa->posZ};
            allRangeMissileSmoke(side, at, 0.25f * fa->velX, 0.25f * fa->velY);
        }
        if (wander < 0) {
            state = CHILD_BURST;
            burst();
            h = 0;
            radius *= kAllRangeMissileBurst;
        }
    }

    // A frame that is not slowed: the state's work, the move, the model.
    void frame() {
        switch (state) {
        case CHILD_DRIFT: drift(); break;
        case CHILD_HOVER: hoverOn(); break;
        case CHILD_FLIGHT: flight(); break;
        case CHILD_BURST: state = CHILD_DONE; break;
        default: break;
        }
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        fa->posZ += fa->work0;
        model->trans[0] = fa->posX;
        model->trans[1] = fa->posY;
        model->trans[2] = fa->posZ;
        model->rot[2] = 360.0f - float(fa->rotY) * kAllRangeMissileUnit;
        ++h;
    }
};

}  // namespace

void allRangeMissile2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    EM_ITEM* model = pl->effectModels ? EMBasicSet(pl->effectModels, kAllRangeMissileModelPart,
                                                   EM_NO_SHADING | EM_OWN_XYZ | EM_OPAQUE)
                                      : nullptr;
    if (!model) {
        countDown(side);
        return;
    }
    faSetUp(fa);
    Missile m(fa, model);
    m.setUp();
    EFF_WORK* own[1] = {&m.exhaust};

    while (m.state != CHILD_DONE) {
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) m.frame();
        if (m.h & 1)
            EMUnlinkPart(model, EM_NO_SHADING);
        else
            EMLinkPart(model, EM_NO_SHADING);
        if (!m.armed) {
            TSNextProcess(1);
            continue;
        }
        faRegister2(fa, m.radius, m.radius, fa->rotY);
        TSNextProcess(1);
        const FA_READ r = faReadShot(fa);
        if (r.clash) break;
        if (r.strike) {
            if (m.state < CHILD_BURST) m.burst();
            break;
        }
    }

    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    if ((m.exhaust.flags & EFF_IN_USE) && !(m.exhaust.flags & EFF_FREEING)) deleteDrawList(&m.exhaust.head);
    EMFree(model);
    countDown(side);
    TSNextProcess(kAllRangeMissileHold);
    faWaitUnlinked(own, 1);
}

namespace {

// The older salvo's rows: the launcher part, the child's wander and levelling
// words, and its attitude.
struct MISS_DATA {
    int16_t part, work1, work2, rotX, rotY, rotZ;
};
const MISS_DATA missData[10] = {
    {32, 0, 128, -1024, 0, 1536}, {49, 0, 128, 1024, 0, 1536}, {32, 0, 128, -1707, 0, 1536},
    {49, 0, 128, 1707, 0, 1536},  {32, 0, 128, -341, 0, 1536}, {49, 0, 128, 341, 0, 1536},
    {32, 0, 96, -1536, 0, 512},   {49, 0, 96, 1536, 0, 512},   {32, 0, 96, -512, 0, 512},
    {49, 0, 96, 512, 0, 512},
};

// The child's roll: levelled toward 0 by its step once the wait is over, then
// one roll out to its target and back to 0.
struct Roll {
    int phase = 0;  // 0 levelling, 1 rolling out, 2 rolling back, 3 done
    int value = 0;  // the roll once levelled, signed
    int target = 0, step = 0;
    int rotZ = 0;   // the 12-bit roll
    void run(int wait, int levelStep, int t) {
        if (phase == 0) {
            if (t <= wait) return;
            if (rotZ < 2047) {
                rotZ -= levelStep;
                if (rotZ > 0) return;
            } else {
                rotZ += levelStep;
                if (rotZ < 4095) return;
            }
            rotZ = 0;
            phase = 1;
        } else if (phase == 1) {
            value += step;
            if (step > 0 ? value >= target : value <= target) phase = 2;
        } else if (phase == 2) {
            value -= step;
            if (step > 0 ? value <= 0 : value >= 0) {
                value = 0;
                phase = 3;
            }
        }
        if (phase > 0) rotZ = value & 0xfff;
    }
};

}  // namespace

void allRangeMissile3(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 4)) return;
    plSound(pl, kSalvoSound, 0);
    while (fa->cue == 0) {
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) return;
    }
    int counter = 0;
    for (int k = 0; timeTable[k] >= 0;) {
        if (!timeStop && !(timeSlow & 1) && ++counter == timeTable[k]) {
            const MISS_DATA& m = missData[k];
            float at[3], part[3];
            allRangeMissilePartPoint(pl, m.part, kOldFireOffsetX, at, part);
            if (FA_DATA* c = faStartChild(fa, MV_ALL_RANGE_MISSILE2, uint16_t(m.rotY), at[0], at[1])) {
                c->priv[0] = 0;
                c->priv[1] = m.work1;
                c->priv[2] = m.work2;
                c->priv[3] = k;
                c->rotX = uint16_t(m.rotX & 0xfff);
                c->rotZ = uint16_t(m.rotZ & 0xfff);
                c->posZ = at[2];
                allRangeMissileSmoke(side, at, kOldSmokeDrift * (at[0] - part[0]), kOldSmokeDrift * (at[1] - part[1]));
                ++allRangeMissileWork[side].allRangeCtrlFlag;
            }
            ++k;
            if (timeTable[k] < 0) break;
        }
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) return;
    }
}

void allRangeMissile4(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->rotY = pl->rotY;
    fa->threat = FA_THREAT_SHOT;
    // A carrier at the missile turned to his attitude, the missile under it
    // (its pitch and roll), and the lead point 30 ahead of the missile.
    const uint32_t initFlag[3] = {EM_OWN_XYZ, EM_NO_SHADING | EM_OWN_XYZ | EM_OPAQUE, EM_OWN_XYZ};
    EM_ITEM* item[3] = {};
    for (int i = 0; i < 3; ++i) {
        item[i] = pl->effectModels ? EMBasicSet(pl->effectModels, kAllRangeMissileModelPart, initFlag[i]) : nullptr;
        if (item[i]) continue;
        for (int j = 0; j < i; ++j) EMFree(item[j]);
        fa->threat = FA_THREAT_NONE;
        countDown(side);
        return;
    }
    item[1]->parent = item[0];
    item[2]->parent = item[1];
    item[2]->trans[0] = kLeadX;
    for (int k = 0; k < 3; ++k) item[1]->scale[k] = 2.0f;
    item[0]->trans[0] = fa->posX;
    item[0]->trans[1] = fa->posY;
    item[0]->trans[2] = fa->posZ;
    item[0]->rot[0] = float(pl->rotX) * kAllRangeMissileUnit;
    item[0]->rot[1] = float(pl->rotY) * kAllRangeMissileUnit;
    EFF_WORK exhaust{};
    EFF_WORK* own[1] = {&exhaust};
    missileExhaust(&exhaust, fa, side, 0, 2.56f);
    Roll roll;
    roll.rotZ = fa->rotZ & 0xfff;
    roll.target = (ksRand() * 2) >> 15 ? 228 : 196;
    roll.step = kRollStep;
    if (((ksRand() * 10) >> 15) > 5) {
        roll.target -= 4096;
        roll.step = -kRollStep;
    }
    float lead[3] = {fa->posX, fa->posY, fa->posZ}, vel[3] = {0.0f, 0.0f, 0.0f};

    for (int t = 0; t < kOldLife;) {
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) {
            ++t;
            roll.run(fa->priv[1], fa->priv[2], t);
            fa->rotZ = uint16_t(roll.rotZ);
            const float from[3] = {lead[0], lead[1], lead[2]};
            if (t % 3 == 0) {
                item[1]->rot[0] = float(fa->rotX) * kAllRangeMissileUnit;
                item[1]->rot[2] = float(fa->rotZ) * kAllRangeMissileUnit;
                item[0]->flags &= ~EM_COMPUTED;
                item[1]->flags &= ~EM_COMPUTED;
                NgrPushMatrix();
                NgrLoadIdentity();
                EMCalc(item[2]);
                NgrPopMatrix();
                for (int k = 0; k < 3; ++k) lead[k] = item[2]->pos[k];
            } else {
                for (int k = 0; k < 3; ++k) lead[k] += vel[k];
            }
            for (int k = 0; k < 3; ++k) vel[k] = lead[k] - from[k];
            fa->posX = lead[0];
            fa->posY = lead[1];
            fa->posZ = roll.phase > 0 ? lead[2] * 0.8f : lead[2];
            lead[2] = fa->posZ;
            item[0]->trans[0] = fa->posX;
            item[0]->trans[1] = fa->posY;
            item[0]->trans[2] = fa->posZ;
            fa->rotY = uint16_t(vecAcchi2Kocchi(from[0], from[1], lead[0], lead[1]) & 0xfff);
            exhaust.rot = float(fa->rotY) * kAllRangeMissileUnit;
            for (int k = 0; k < 3; ++k) exhaust.pos[k] = lead[k] - 1.2f * vel[k];
            if (std::fabs(fa->posX) > kOldBound || std::fabs(fa->posY) > kOldBound) break;
            if (t % 5 == 0) {
                const float at[3] = {fa->posX - vel[0], fa->posY - vel[1], fa->posZ - vel[2]};
                if (EFF_WORK* e = allRangeMissileSmoke(side, at, vel[0] / 8.0f, vel[1] / 8.0f))
                    e->frame = kOldSmokeFrame;
            }
        }
        if (missileStep(fa, kAllRangeMissileRadius, 2.56f)) break;
    }

    missileEnd(fa, &exhaust);
    for (EM_ITEM* it : item) EMFree(it);
    countDown(side);
    faWaitUnlinked(own, 1);
}
