// Brond's boost arm: his forearm flies as a homing rocket fist. The mother
// (boostArmMother, row 69) waits for her launch cue (the right arm, or the left
// one of the wire boost), starts the fist (boostArmChield, row 70), shows the
// launch puffs and relays his actions' cues to the fist; her words are named
// in brondMoves.h (BOOST_*). The fist
// takes its forearm out of his model's animation and places it itself: out
// along its own axis for at most 55 counted frames, turning toward the opponent
// while the heading error stays within its arm's cone (the lock, once lost,
// stays lost), striking with circles of 100; with the follow-up armed a
// victim who enters the wire's reaction (damage kind 70/71) is brought to 300
// ahead of him and held there; after a hit, a clash or the flight's end it
// recoils and homes back to its socket, docks within the return speed (or
// within the out speed of the holding point) and relinks the forearm. Its
// exhaust plays the rocket flame's own pictures of EF913 (effectOwnRun), not
// the missiles' exhaust or the muzzle flash.
#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/ownRun.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

// An arm row: the forearm part flown (A), a part further along it (A to B is
// the flight axis), the socket it comes back to (C), the out-flight in frames
// counted twice, the homing cone and the speeds and turn limits.
struct BOOST_ARM_DATA {
    int16_t partA, partB, partC;
    int16_t halfTime;
    float cone;         // degrees: the lock holds within +-cone/2
    float outSpeed;     // out and while holding
    float returnSpeed;
    float limit0, limit1;  // degrees a frame
};
constexpr BOOST_ARM_DATA boostArmData[2] = {
    {10, 11, 9, 54, 135.0f, 64.0f, 128.0f, 2.4f, 1.8f},  // the right arm
    {7, 8, 6, 54, 270.0f, 64.0f, 128.0f, 3.0f, 2.25f},   // the left arm (wire boost)
};

enum : int32_t { FIST_OUT = 0, FIST_ARMED = 1, FIST_HOLD = 2, FIST_BACK = 3, FIST_HOME = 4 };
// The fist's cue word, written by the mother: come back, the follow-up armed,
// seen home (the fist ends).
enum : uint16_t { FIST_CUE_BACK = 1, FIST_CUE_ARMED = 2, FIST_CUE_HOME = 3 };

constexpr int kMotherRef = 2;   // the mother's private words 2-3: the fist
constexpr int kAimWidth = 255;  // an opponent further off his facing is not aimed at at launch
constexpr float kBoostArmAhead = 100.0f;
constexpr float kHoldPoint = 300.0f;
constexpr float kBoostArmRadius = 100.0f;
constexpr int kRecoil = 16;
constexpr int kExhaustCount = 8;
constexpr int kBoostArmPuffEvery = 10;
constexpr int kBoostArmTrail = 8;
constexpr float kPuffStep = 40.0f;
constexpr float kLaunchPuffScale = 0.96f, kTrailScale = 3.2f, kExhaustScale = 1.92f, kBoostArmSparkScale = 3.2f;
constexpr int kLaunchSound = 38, kDockSound = 39, kBoostArmCatchSound = 41;  // his bank
constexpr float kBoostArmUnit = 0.087890625f;  // degrees per direction unit
constexpr float kBoostArmRad = 57.29578f;

const BOOST_ARM_DATA* armOf(const FA_DATA* fist) {
    const int32_t arm = fist->priv[3];
    return arm == 0 || arm == 1 ? &boostArmData[arm] : nullptr;
}

void boostArmPartPos(const PL_DATA* pl, int part, float* p) { faPartPosition(pl, part, p); }

void unit2(const float* from, const float* to, float* v) {
    const float dx = to[0] - from[0], dy = to[1] - from[1];
    const float d = std::hypot(dx, dy);
    v[0] = d > 0.0f ? dx / d : 0.0f;
    v[1] = d > 0.0f ? dy / d : 0.0f;
}

// Places the flown forearm (and what hangs on it) in world space at `root`,
// along the heading ang[1]: his forearm hangs along its part's -y, which a turn
// of -90 - heading about z lays along the heading in the arena's plane (the
// tilt ang[0] of the controller is not applied: the forearm stays in the plane).
void placeArm(PL_DATA* pl, int part, const float* root, const float* ang) {
    if (!pl->motion) return;
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float rot[3] = {0.0f, 0.0f, -90.0f - ang[1]};
    NgrPushMatrix();
    NgrLoadIdentity();
    MTCalcPart(pl->motion, part, root, rot, one);
    NgrPopMatrix();
}

bool armLinked(const PL_DATA* pl, int part) {
    const MT_DATA* mt = pl->motion;
    return !mt || (mt->mtd[mt->change[part]].flag & MT_LINK);
}

void relink(PL_DATA* pl, int part) {
    if (pl->motion && !armLinked(pl, part)) MTLink(pl->motion, MT_LINK, part, 0);
}

void boostArmSpark(float x, float y) {
    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[12], 2, EFF_TOWARD)) {
        e->pos[0] = x;
        e->pos[1] = y;
        e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = kBoostArmSparkScale;
    }
}

void drop(EFF_REF& r) {
    if (EFF_WORK* e = r.get()) deleteDrawList(&e->head);
    r = nullptr;
}

// The mother that names this fist (its slot reference), or null.
FA_DATA* motherOf(const FA_DATA* fist) {
    const PL_DATA* pl = fist->owner;
    if (!pl || !pl->slots) return nullptr;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        FA_DATA* m = &pl->slots[i];
        if (m->status && m->move == MV_BOOST_ARM_MOTHER && faSlotRef(m, kMotherRef).get() == fist) return m;
    }
    return nullptr;
}

}  // namespace

namespace brondArm {

void setRotLimit(float* a) {
    if (!std::isfinite(*a)) {
        *a = 0.0f;
        return;
    }
    *a = std::fmod(*a, 360.0f);
    while (*a > 180.0f) *a -= 360.0f;
    while (*a < -180.0f) *a += 360.0f;
}

void getTargetAng(float* out, const float* from, const float* to) {
    const float dx = std::fabs(to[0] - from[0]), dy = std::fabs(to[1] - from[1]);
    out[0] = 180.0f - std::atan2(-dy, -dx) * kBoostArmRad;
    setRotLimit(&out[0]);
    out[1] = 180.0f - std::atan2(to[1] - from[1], to[0] - from[0]) * kBoostArmRad;
    setRotLimit(&out[1]);
}

void rotSpeedLimit(float* speed, float limit0, float limit1) {
    const float limit[2] = {limit0, limit1};
    for (int i = 0; i < 2; ++i) {
        if (limit[i] == 0.0f) continue;
        setRotLimit(&speed[i]);
        if (speed[i] > limit[i]) speed[i] = limit[i];
        if (speed[i] < -limit[i]) speed[i] = -limit[i];
        setRotLimit(&speed[i]);
    }
}

void setRotSpeed(const float* target, const float* current, float* speed, float limit0, float limit1, int* lost,
                 bool keepLock, float cone) {
    float e[2] = {target[0] - current[0], target[1] - current[1]};
    setRotLimit(&e[0]);
    setRotLimit(&e[1]);
    const bool moving = faMovingFrame();
    if ((e[1] >= -cone / 2 && e[1] <= cone / 2 && *lost == 0) || keepLock) {
        if (moving)
            for (int i = 0; i < 2; ++i) speed[i] += (e[i] - speed[i]) / 6.0f;
    } else {
        *lost = 1;
        if (moving)
            for (int i = 0; i < 2; ++i) speed[i] -= speed[i] / 6.0f;
    }
    rotSpeedLimit(speed, limit0, limit1);
}

void boostAttack(FA_DATA* fa, float attackR, float targetR) {
    if (fa->threat == 0 || timeStop) return;
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, targetR));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, attackR));
    fa->radius = attackR;
}

void setPosSpd(FA_DATA* fa, const float* pos, const float* vel) {
    fa->posX = pos[0];
    fa->posY = pos[1];
    fa->posZ = pos[2];
    fa->velX = vel[0];
    fa->velY = vel[1];
    float h = 180.0f - std::atan2(vel[1], vel[0]) * kBoostArmRad;
    if (h < 0.0f) h += 360.0f;
    fa->rotY = uint16_t(int(h / kBoostArmUnit) & 0xfff);
}

}  // namespace brondArm

int32_t* boostArmLaunchWord(FA_DATA* mother) {
    if (!mother || mother->move != MV_BOOST_ARM_MOTHER) return nullptr;
    FA_DATA* fist = faSlotRef(mother, kMotherRef).get();
    return fist && fist->move == MV_BOOST_ARM_CHIELD ? &fist->priv[2] : nullptr;
}

void boostArmMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    int32_t& state = fa->priv[0];
    int32_t& phase = fa->priv[1];
    state = phase = 0;
    faSlotRefSet(fa, kMotherRef, nullptr);
    if (!faWaitingGuard(fa, 3)) return;
    // The launch cue; his action writes it at its release key. A hit on him
    // before it ends the mother.
    while (fa->cue == 0) {
        TSNextProcess(1);
        if (faOwnerHit(fa)) return;
    }
    if (fa->cue != BOOST_CUE_RIGHT_ARM && fa->cue != BOOST_CUE_LEFT_ARM) return;
    const int arm = fa->cue - BOOST_CUE_RIGHT_ARM;
    const BOOST_ARM_DATA& row = boostArmData[arm];

    FA_DATA* made = faStartChild(fa, MV_BOOST_ARM_CHIELD, pl->rotY, pl->posX, pl->posY);
    // Without a fist there is nothing to wait for.
    if (!made) return;
    made->priv[0] = FIST_OUT;
    made->priv[3] = arm;
    made->threat = FA_THREAT_SHOT;
    made->cue = 0;
    made->priv[2] = BOOST_HOLD_NONE;
    faSlotRefSet(fa, kMotherRef, made);
    const auto fist = [&] { return faSlotRef(fa, kMotherRef).get(); };

    // The launch puffs blow back along the forearm.
    float a[3], b[3], step[3];
    boostArmPartPos(pl, row.partA, a);
    boostArmPartPos(pl, row.partB, b);
    const float len = getDistance3Dvec3(a, b);
    for (int i = 0; i < 3; ++i) step[i] = len > 0.0f ? (a[i] - b[i]) * kPuffStep / len : 0.0f;
    EFF_REF puff[4];
    float puffStep[4][3];
    int puffTimer[4] = {0, 4, 8, 12};
    bool puffMade[4] = {};
    for (auto& s : puffStep)
        for (int i = 0; i < 3; ++i) s[i] = step[i];
    state = BOOST_MOTHER_OUT;
    phase = BOOST_PHASE_OUT;

    while (state != BOOST_MOTHER_DONE) {
        FA_DATA* f = fist();
        switch (state) {
        case BOOST_MOTHER_OUT:
            if (!f) {
                state = BOOST_MOTHER_DONE;
                phase = BOOST_PHASE_DONE;
            } else if (fa->cue == BOOST_CUE_SECOND_STRIKE) {
                f->cue = FIST_CUE_ARMED;
                f->atkKind = fa->atkKind;
                f->power = fa->power;
                state = BOOST_MOTHER_ARMED;
            } else if (f->priv[0] == FIST_BACK || f->priv[0] == FIST_HOME) {
                state = BOOST_MOTHER_WAIT;
                phase = BOOST_PHASE_BACK;
            }
            break;
        case BOOST_MOTHER_WAIT:
            // A fist that is gone counts as home.
            if (!f || f->priv[0] == FIST_HOME) {
                state = BOOST_MOTHER_DONE;
                phase = BOOST_PHASE_DONE;
                if (f) f->cue = FIST_CUE_HOME;
                faSlotRefSet(fa, kMotherRef, nullptr);
            }
            break;
        case BOOST_MOTHER_ARMED:
            if (fa->cue == BOOST_CUE_PILE_DRIVER) {
                state = BOOST_MOTHER_STRUCK;
            } else if (!f) {
                state = BOOST_MOTHER_WAIT;
            } else if (f->priv[0] == FIST_HOLD) {
                phase = BOOST_PHASE_BACK;
            } else if (f->priv[0] == FIST_BACK || f->priv[0] == FIST_HOME) {
                state = BOOST_MOTHER_WAIT;
                phase = BOOST_PHASE_BACK;
            }
            break;
        case BOOST_MOTHER_STRUCK:
            state = BOOST_MOTHER_WAIT;
            break;
        default:
            break;
        }
        if (state == BOOST_MOTHER_DONE) break;

        const bool moving = faMovingFrame();
        const float k = moving ? 1.0f : 0.0f;
        const int timerStep = moving ? 2 : 0;
        const float fade = moving ? 0.25f : 0.0f;
        for (int n = 0; n < 4; ++n) {
            if (!puffMade[n]) {
                puffTimer[n] -= timerStep;
                if (puffTimer[n] < 0) {
                    puffMade[n] = true;
                    if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0)) {
                        for (int i = 0; i < 3; ++i) e->pos[i] = a[i];
                        e->scaleX = e->scaleY = kLaunchPuffScale;
                        e->alpha = 255;
                        e->flags &= ~EFF_TOWARD;
                        puff[n] = e;
                    }
                }
                continue;
            }
            EFF_WORK* e = puff[n].get();
            if (!e) continue;
            for (int i = 0; i < 3; ++i) e->pos[i] += puffStep[n][i] * k;
            puffTimer[n] -= timerStep;
            if (puffTimer[n] < -12) {
                e->alpha = int16_t(e->alpha + int(float(-e->alpha) * fade));
                float s = e->scaleX / 6.4f;
                s += (0.6f - s) * fade;
                e->scaleX = e->scaleY = s * 6.4f;
                for (int i = 0; i < 3; ++i) puffStep[n][i] -= puffStep[n][i] * fade;
            }
        }

        TSNextProcess(1);
        if ((pl->status & PL_ST_BEING_HIT) || pl->action < ACT_SPECIAL1) {
            if (FA_DATA* g = fist()) {
                g->cue = FIST_CUE_BACK;
                g->priv[2] = BOOST_HOLD_NONE;
                state = BOOST_MOTHER_WAIT;
                phase = BOOST_PHASE_BACK;
            }
        }
    }
    state = BOOST_MOTHER_DONE;
    phase = BOOST_PHASE_DONE;
    faSlotRefSet(fa, kMotherRef, nullptr);
    for (EFF_REF& p : puff) drop(p);
    // His actions read the report in the next frame.
    TSNextProcess(1);
}

namespace {

// One fist's course: its arm's place and aim, the exhaust at its back and the
// trail of puffs it lays. a, b and c are the arm's three parts (the fist, its
// back, where it docks), root the fist's place, ang its aim.
struct Fist {
    FA_DATA* fa;
    PL_DATA* pl;
    const BOOST_ARM_DATA* row;
    int side;
    int32_t& state;
    int32_t& count;
    int32_t& holdOff;
    const PL_DATA* opp;
    float a[3] = {0, 0, 0}, b[3] = {0, 0, 0}, c[3] = {0, 0, 0};
    float ang[2] = {0.0f, 0.0f};
    float oppRoot[3] = {0, 0, 0};
    float root[3] = {0, 0, 0};
    float target[2] = {0, 0};
    float speed[2] = {0.0f, 0.0f};
    int lost = 0;
    float vel[2] = {0.0f, 0.0f}, saved[2] = {0.0f, 0.0f};
    float dist = 8000.0f;
    EFF_REF exhaust;
    int exCount = 0;
    EFF_REF trail[kBoostArmTrail];
    float trailVel[kBoostArmTrail][2] = {};
    int puffTimer = kBoostArmPuffEvery;
    bool holdSwitch = false;

    Fist(FA_DATA* f, const BOOST_ARM_DATA* r)
        : fa(f), pl(f->owner), row(r), side(f->owner->side & 1), state(f->priv[0]), count(f->priv[1]),
          holdOff(f->priv[2]), opp(f->owner->opponent) {}

    void readOpp() {
        if (opp && opp->motion)
            for (int i = 0; i < 3; ++i) oppRoot[i] = opp->motion->rootPos[i];
        else if (opp) {
            oppRoot[0] = opp->posX;
            oppRoot[1] = opp->posY;
            oppRoot[2] = opp->posZ;
        }
    }
    void exhaustTo(const float* at, float rot) {
        if (EFF_WORK* e = exhaust.get()) {
            for (int i = 0; i < 3; ++i) e->pos[i] = at[i];
            e->rot = rot;
        }
    }
    void exhaustBack() {
        boostArmPartPos(pl, row->partB, b);
        exhaustTo(b, 360.0f - ang[1]);
        exCount = kExhaustCount;
    }
    void dock() {
        state = FIST_HOME;
        relink(pl, row->partA);
        drop(exhaust);
        plSound(pl, kDockSound, 0);
    }
    void turnBy(float k) {
        ang[0] += speed[0] * k;
        ang[1] += speed[1] * k;
        brondArm::setRotLimit(&ang[0]);
        brondArm::setRotLimit(&ang[1]);
    }

    // The fist leaves his arm aimed at the opponent when he is in view (else
    // straight ahead), its exhaust lit.
    void launch() {
        faSetUp(fa);
        fa->threat = FA_THREAT_SHOT;
        state = FIST_OUT;
        MTUnlink(pl->motion, MT_LINK, row->partA, 0);
        boostArmPartPos(pl, row->partA, a);
        for (int i = 0; i < 3; ++i) oppRoot[i] = a[i];
        readOpp();
        const int toOpp = opp ? int(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff) : pl->rotY;
        int d = (toOpp - int(pl->rotY & 0xfff)) & 0xfff;
        if (d > 2047) d -= 4096;
        if (opp && std::abs(d) <= kAimWidth) {
            brondArm::getTargetAng(ang, a, oppRoot);
        } else {
            // Not in view: straight ahead, the homing alone turns it.
            float dx, dy;
            faDirection(pl->rotY, &dx, &dy);
            const float from[3] = {pl->motion->rootPos[0], pl->motion->rootPos[1], pl->motion->rootPos[2]};
            const float to[3] = {pl->posX + kBoostArmAhead * dx, pl->posY + kBoostArmAhead * dy, pl->posZ};
            brondArm::getTargetAng(ang, from, to);
        }
        for (int i = 0; i < 3; ++i) root[i] = a[i];
        brondArm::getTargetAng(target, a, oppRoot);
        brondArm::setRotSpeed(target, ang, speed, 360.0f, 360.0f, &lost, false, row->cone);
        ang[0] += 2.0f * speed[0];
        ang[1] += 2.0f * speed[1];
        count = 2 * row->halfTime;
        fa->cue = 0;
        plSound(pl, kLaunchSound, 0);
        exhaust = effectSet(nullptr, &brondEffectInfo[12], side, 0);
        if (EFF_WORK* e = exhaust.get()) {
            effectOwnRun(e);  // the rocket flame's own pictures
            for (int i = 0; i < 3; ++i) e->pos[i] = a[i];
            e->scaleX = e->scaleY = kExhaustScale;
            e->flags &= ~EFF_TOWARD;
        }
    }

    // Out (and armed): it homes on the opponent and flies on, laying trail
    // puffs, until its time runs out or he calls it back.
    void out(float k, bool moving) {
        boostArmPartPos(pl, row->partA, a);
        boostArmPartPos(pl, row->partB, b);
        brondArm::getTargetAng(target, a, oppRoot);
        brondArm::setRotSpeed(target, ang, speed, row->limit0, row->limit1, &lost, false, row->cone);
        turnBy(k);
        float v[2];
        unit2(a, b, v);
        vel[0] = v[0] * row->outSpeed;
        vel[1] = v[1] * row->outSpeed;
        if (moving) {
            root[0] += vel[0];
            root[1] += vel[1];
            root[2] *= 0.8f;
            count -= 2;
            puffTimer -= 2;
        }
        placeArm(pl, row->partA, root, ang);
        brondArm::setPosSpd(fa, root, vel);
        boostArmPartPos(pl, row->partA, a);
        const float ex[3] = {a[0] - 0.5f * vel[0], a[1] - 0.5f * vel[1], a[2]};
        exhaustTo(ex, ang[1]);
        for (int n = 0; n < kBoostArmTrail; ++n) {
            EFF_WORK* e = trail[n].get();
            if (!e) continue;
            e->pos[0] += trailVel[n][0] * k;
            e->pos[1] += trailVel[n][1] * k;
            e->alpha = int16_t(e->alpha - int(7.0f * k));
            e->scaleX += k / 36.0f;
            e->scaleY += k / 36.0f;
            if (e->alpha <= 0) drop(trail[n]);
        }
        if (puffTimer <= 0) {
            layPuff();
            puffTimer = kBoostArmPuffEvery;
        }
        if (count < 0 || fa->cue == FIST_CUE_BACK) {
            state = FIST_BACK;
            count = 0;
            fa->threat = FA_THREAT_NONE;
            saved[0] = vel[0];
            saved[1] = vel[1];
            boostArmPartPos(pl, row->partC, c);
            dist = getDistance2Dvec3(c, a);
            exhaustBack();
        } else {
            brondArm::boostAttack(fa, kBoostArmRadius, kBoostArmRadius);
        }
    }

    // A trail puff behind the fist, in the last free place of the trail.
    void layPuff() {
        for (int n = kBoostArmTrail - 1; n >= 0; --n) {
            if (trail[n].get()) continue;
            if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0)) {
                e->pos[0] = a[0] - vel[0];
                e->pos[1] = a[1] - vel[1];
                e->pos[2] = a[2];
                e->scaleX = e->scaleY = kTrailScale;
                e->flags &= ~EFF_TOWARD;
                e->rot = ang[1];
                trail[n] = e;
                trailVel[n][0] = 0.25f * vel[0];
                trailVel[n][1] = 0.25f * vel[1];
            }
            break;
        }
    }

    // The hold: the fist drags the caught opponent to a point 300 ahead of him
    // and docks there; it turns back once the opponent is out of the pile reaction.
    void hold(float k, bool moving) {
        float dx, dy;
        faDirection(pl->rotY, &dx, &dy);
        const float* r = pl->motion->rootPos;
        const float p[3] = {r[0] + kHoldPoint * dx, r[1] + kHoldPoint * dy, r[2]};
        boostArmPartPos(pl, row->partA, a);
        brondArm::getTargetAng(target, p, a);
        brondArm::setRotSpeed(target, ang, speed, 2 * row->limit0, 2 * row->limit1, &lost, true, 360.0f);
        turnBy(k);
        if (moving) {
            float v[2];
            unit2(p, root, v);
            const float g = 16.0f * row->outSpeed < dist ? 1.0f / 16.0f : 1.0f / 4.0f;
            vel[0] += (-v[0] * row->outSpeed - vel[0]) * g;
            vel[1] += (-v[1] * row->outSpeed - vel[1]) * g;
            root[0] += vel[0];
            root[1] += vel[1];
            root[2] *= 0.8f;
            exCount -= 2;
        }
        placeArm(pl, row->partA, root, ang);
        brondArm::setPosSpd(fa, root, vel);
        boostArmPartPos(pl, row->partB, b);
        if (exCount >= 0)
            exhaustTo(b, 360.0f - ang[1]);
        else
            drop(exhaust);
        boostArmPartPos(pl, row->partA, a);
        dist = getDistance2Dvec3(p, a);
        if (!opp || (opp->damKind & ~1) != DAM_PILE) {
            state = FIST_BACK;
            count = 0;
        } else if (dist <= row->outSpeed && !holdSwitch) {
            dock();
        } else {
            holdSwitch = false;
        }
    }

    // Back: after its recoil the fist flies home to his arm and docks (not while
    // the other arm is being launched).
    void back(float k) {
        boostArmPartPos(pl, row->partC, c);
        if (count > 0) {
            // The recoil: it slows and turns back within 8 counted frames.
            if (holdOff == BOOST_HOLD_OTHER_ARM) {
                root[0] += saved[0] * k;
                root[1] += saved[1] * k;
            } else {
                root[0] += vel[0] * k;
                root[1] += vel[1] * k;
                root[2] *= 1.0f - 0.2f * k;
                vel[0] -= 0.125f * k * saved[0];
                vel[1] -= 0.125f * k * saved[1];
                count -= int(2.0f * k);
            }
            boostArmPartPos(pl, row->partA, a);
            const float ex[3] = {a[0] - 0.5f * vel[0], a[1] - 0.5f * vel[1], a[2]};
            exhaustTo(ex, ang[1]);
        } else {
            boostArmPartPos(pl, row->partA, a);
            brondArm::getTargetAng(target, c, a);
            brondArm::setRotSpeed(target, ang, speed, 2 * row->limit0, 2 * row->limit1, &lost, true, 360.0f);
            turnBy(k);
            float v[2];
            unit2(c, root, v);
            const float g = 16.0f * row->returnSpeed < dist ? 1.0f / 16.0f : 1.0f / 4.0f;
            vel[0] += (-v[0] * row->returnSpeed - vel[0]) * g * k;
            vel[1] += (-v[1] * row->returnSpeed - vel[1]) * g * k;
            root[0] += vel[0] * k;
            root[1] += vel[1] * k;
            root[2] *= 1.0f - 0.2f * k;
            exCount -= int(2.0f * k);
            boostArmPartPos(pl, row->partB, b);
            if (exCount >= 0)
                exhaustTo(b, 360.0f - ang[1]);
            else
                drop(exhaust);
        }
        placeArm(pl, row->partA, root, ang);
        brondArm::setPosSpd(fa, root, vel);
        boostArmPartPos(pl, row->partA, a);
        dist = getDistance2Dvec3(c, a);
        if (dist <= row->returnSpeed && holdOff != BOOST_HOLD_OTHER_ARM) dock();
    }

    // The trail puffs left behind fade on their own course.
    void fadeTrail(float k) {
        for (int n = 0; n < kBoostArmTrail; ++n)
            if (EFF_WORK* e = trail[n].get()) {
                e->pos[0] += trailVel[n][0] * k;
                e->pos[1] += trailVel[n][1] * k;
                e->alpha = int16_t(e->alpha - int(7.0f * k));
                if (e->alpha <= 0) drop(trail[n]);
            }
    }

    // The strike read one frame after its registration: an armed fist that
    // strikes a fighter into the pile reaction holds him; anything else it
    // meets, or a hit on it, sends it back with a recoil.
    void readStrike() {
        const HIT_INFO* hit = getHitInfo(fa->attackId);
        const PL_DATA* who = hit ? static_cast<const PL_DATA*>(hit->target) : nullptr;
        if (who && who->side < 2) {
            const bool hurt = (who->status & PL_ST_BEING_HIT) != 0;
            if (state == FIST_ARMED && hurt && (who->damKind & ~1) == DAM_PILE) {
                state = FIST_HOLD;
                holdSwitch = true;
                plSound(pl, kBoostArmCatchSound, 0);
            } else {
                if (state == FIST_ARMED || !hurt) boostArmSpark(hit->x, hit->y);
                state = FIST_BACK;
                count = kRecoil;
                saved[0] = vel[0];
                saved[1] = vel[1];
            }
            fa->threat = FA_THREAT_NONE;
            exhaustBack();
        } else if (fa->status & FA_ST_HIT) {
            state = FIST_BACK;
            count = kRecoil;
            fa->threat = FA_THREAT_NONE;
            saved[0] = vel[0];
            saved[1] = vel[1];
            if (const DAMAGE_INFO* dam = getDamInfo(fa->targetId)) boostArmSpark(dam->x, dam->y);
            exhaustBack();
        }
        if (fa->threat == FA_THREAT_NONE) {
            fa->radius = -1.0f;
            fa->targetId = fa->attackId = -1;
        }
    }
};

}  // namespace

void boostArmChield(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    const BOOST_ARM_DATA* row = fa ? armOf(fa) : nullptr;
    if (!pl || !row || !pl->motion) return;
    Fist f(fa, row);
    f.launch();
    int32_t& state = f.state;

    while (state != FIST_HOME || fa->cue != FIST_CUE_HOME) {
        const bool moving = faMovingFrame();
        const float k = moving ? 1.0f : 0.0f;
        if (state == FIST_HOME && !motherOf(fa)) break;  // nobody left to tell it
        if (state == FIST_OUT && fa->cue == FIST_CUE_ARMED) state = FIST_ARMED;
        f.readOpp();
        const int before = state;
        const bool stopped = timeStop != 0;
        switch (state) {
        case FIST_OUT:
        case FIST_ARMED: f.out(k, moving); break;
        case FIST_HOLD: f.hold(k, moving); break;
        case FIST_BACK: f.back(k); break;
        default: break;
        }
        if (state != FIST_OUT && state != FIST_ARMED) f.fadeTrail(k);
        const bool read = !stopped && (before == FIST_OUT || before == FIST_ARMED) && fa->threat != 0 &&
                          (state == FIST_OUT || state == FIST_ARMED);

        TSNextProcess(1);
        if (read) f.readStrike();
    }

    relink(pl, row->partA);
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    drop(f.exhaust);
    for (EFF_REF& t : f.trail) drop(t);
}
