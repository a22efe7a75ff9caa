// Ravo's burst end (row 108): a giant hand of flame rises over him and swings
// at the opponent. A fighter the swing strikes in its held reaction is caught:
// the hand flies onto it, grips and shakes it, drags it along with Ravo's arm
// and explodes, one blast of radius 800 at the victim dealing the damage. A
// swing that catches nothing follows through and fades.
//
// Three of Ravo's actions drive it in turn through the cue word: the cast (1 the
// swing, 2 the miss), the grip (3, 4) and the explosion (5). The move never
// waits out a time stop (it runs with a rate factor r of 0 on frames that do not
// move, still taking its cues, and registers nothing while time stands) and
// registers its circles only while the hand swings. Past its start-up guard it
// does not watch Ravo's action: until the explosion only a hit on him ends it,
// and a hand whose next cue never comes waits for it.
#include <cmath>
#include <cstring>

#include "VXLlib/Exproduc.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/burstEndHand.h"
#include "moves/ravo/ravoMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"

namespace {

constexpr int kSoundRise = 41, kBurstEndSoundCatch = 42, kBurstEndSoundBlast = 44;
constexpr float kBurstEndUnit = 0.087890625f;
constexpr float kBurstEndDeg = 0.01745328f;

// What the swing met (its hit record).
enum : int { HIT_NONE = 0, HIT_STRUCK = 1, HIT_MARKED = 2 };

struct BE_MOVE {
    burstEndHand::BE_HAND hand;
    burstEndHand::BE_TAILS tails;
    PL_DATA* ravo;
    PL_DATA* opp;
    float r, d;
    int flamePhase;        // 16-bit
    float amplitude;       // of the tails' pulse
    int appear;            // the appear timer
    float swing;           // the swing's velocity of the arm (degrees a frame)
    float tilt;            // the swing plane's tilt from Ravo's facing
    int sparkTimer, sparkIndex;
    int hit;
    int quakePhase;
    float quakeAmplitude;
    float grip[2];         // the victim's offset from Ravo
    float prevHand[2];     // Ravo's hand (part 8) on the last frame
    int boomSparks, boomTimer;
};

int32_t& burstEndState(FA_DATA* fa) { return fa->priv[0]; }
int32_t& burstEndTimer(FA_DATA* fa) { return fa->priv[1]; }
int32_t& burstEndTimer2(FA_DATA* fa) { return fa->priv[2]; }
int32_t& caught(FA_DATA* fa) { return fa->priv[3]; }

bool ravoHit(const BE_MOVE& w) { return (w.ravo->status & PL_ST_BEING_HIT) != 0; }

// The tilt of the swing: 80 degrees times the steepness of the facing, positive
// toward -x.
float burstEndTiltOf(uint16_t facing) {
    const float f = float(facing & 0xfff);
    if (f < 1024.0f) return f * 80.0f / 1024.0f;
    if (f < 2048.0f) return (2048.0f - f) * -80.0f / 1024.0f;
    if (f < 3072.0f) return (f - 2048.0f) * -80.0f / 1024.0f;
    return (4096.0f - f) * 80.0f / 1024.0f;
}

void stopHurting(FA_DATA* fa) {
    fa->threat = FA_THREAT_NONE;
    fa->targetId = fa->attackId = -1;
}

// The hand's two attack points: the centres of the palm and of part 3 as the
// drawing process last computed them (Ravo's position while either is not there).
void attackPoints(const BE_MOVE& w, float* p1, float* p2) {
    if (burstEndHand::partCentre(w.hand, 2, p1) && burstEndHand::partCentre(w.hand, 3, p2)) return;
    p1[0] = p2[0] = w.ravo->posX;
    p1[1] = p2[1] = w.ravo->posY;
    p1[2] = p2[2] = w.ravo->posZ;
}

// Two circles of radius r at the points (registered only when asked); the slot
// always stands between them with their reach.
void beAttack(FA_DATA* fa, const float* p1, const float* p2, float r, bool reg) {
    if (timeStop) {
        fa->radius = 0.0f;
        return;
    }
    if (reg) {
        const uint16_t dir = uint16_t(fa->rotY & 0xfff);
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, p1[0], p1[1], r));
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, p1[0], p1[1], r));
        addTarget(uint16_t(fa->targetId), p2[0], p2[1], r);
        addAttack(uint16_t(fa->attackId), p2[0], p2[1], r);
    }
    fa->radius = getDistance2D(p1[0], p1[1], p2[0], p2[1]) * 0.5f + r;
    fa->posX = (p1[0] + p2[0]) * 0.5f;
    fa->posY = (p1[1] + p2[1]) * 0.5f;
    fa->posZ = (p1[2] + p2[2]) * 0.5f;
}

void handAttack(BE_MOVE& w, FA_DATA* fa, bool reg) {
    float p1[3], p2[3];
    attackPoints(w, p1, p2);
    beAttack(fa, p1, p2, 300.0f, reg);
}

void burstEndPlace(BE_MOVE& w) {
    burstEndHand::beEmOperate(w.hand, w.r);
    burstEndHand::beTexAnim(w.ravo->effectModels, w.hand.texCounter, w.hand.texFrame);
}

void rootOnRavo(BE_MOVE& w, bool position) {
    float* root = w.hand.pos[0];
    if (position) {
        root[0] = w.ravo->posX;
        root[1] = w.ravo->posY;
        root[2] = w.ravo->posZ;
    }
    w.hand.ang[0][0] = float(w.ravo->rotX) * kBurstEndUnit;
    w.hand.ang[0][1] = float(w.ravo->rotY) * kBurstEndUnit + 90.0f;
}

void chase3(float* v, const float* to, float k) {
    for (int i = 0; i < 3; ++i) v[i] += (to[i] - v[i]) * k;
}

void scaleToward(BE_MOVE& w, float to, float k) {
    for (float& s : w.hand.scale) s += (to - s) * k * w.r;
}

void tails(BE_MOVE& w, int row) {
    burstEndHand::tailStep(w.tails, burstEndHand::tailRow[row], w.flamePhase, w.r);
    burstEndHand::beEffOperate(w.tails, w.flamePhase, w.amplitude, w.r, w.hand, w.ravo, w.d);
}

// The arm turns the palm down toward the victim; the palm and fingers close.
void reachDown(BE_MOVE& w, const burstEndHand::FINGER_POSE& pose, float fingerRate) {
    const float r = w.r;
    w.hand.ang[1][0] += (-90.0f - w.hand.ang[1][0]) / 16.0f * r;
    w.hand.ang[1][1] += (-90.0f - w.hand.ang[1][1]) / 16.0f * r;
    const float palm[3] = {-60.0f, -180.0f, 60.0f};
    chase3(w.hand.pos[2], palm, 0.125f * r);
    burstEndHand::fingerChase(w.hand, pose, 3, fingerRate, r);
}

void quake(BE_MOVE& w) {
    burstEndHand::beHandQuaqe(w.quakePhase, w.quakeAmplitude, w.r);
    w.hand.pos[1][1] = std::sin((180.0f - float(w.quakePhase) * kBurstEndUnit) * kBurstEndDeg) * w.quakeAmplitude;
}

// ---- the states ------------------------------------------------------------------------------------

void appearing(BE_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    w.flamePhase = (w.flamePhase + int(256 * r)) & 0xffff;
    burstEndHand::appearingTails(w.tails, w.hand, w.ravo, w.flamePhase, r);
    if (r != 0.0f) w.appear -= 2;
    if (w.appear < 16) {
        if (w.appear > 0 && r != 0.0f) w.hand.alpha += int(float(192 - w.hand.alpha) * 0.5f);
        scaleToward(w, 1.5f, 1.0f / 16);
        w.hand.pos[0][0] = w.ravo->posX;
        w.hand.pos[0][1] = w.ravo->posY;
        w.hand.pos[0][2] = w.ravo->posZ;
        burstEndHand::handShow(w.hand);
        burstEndHand::fingerChase(w.hand, burstEndHand::emPartAngAppear, 2, 1.0f / 32, r);
        burstEndPlace(w);
    }
    if (fa->cue == BURST_CUE_SWING) {
        w.hand.alpha = 192;
        w.sparkTimer = w.sparkIndex = 0;
        burstEndState(fa) = BURST_SWING;
        burstEndTimer(fa) = 4;
        handAttack(w, fa, true);
    } else if (ravoHit(w)) {
        burstEndState(fa) = BURST_FADE;
        stopHurting(fa);
    } else {
        handAttack(w, fa, false);
    }
}

void swinging(BE_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    w.flamePhase = (w.flamePhase + int(256 * r)) & 0xffff;
    tails(w, BURST_SWING);
    // Sparks from the palm and the eight finger parts in turn, two of every
    // three moving frames.
    if (r != 0.0f) w.sparkTimer += 2;
    if (w.sparkTimer >= 3 && w.hand.part[2 + w.sparkIndex]) {
        burstEndHand::trailSpark(w.ravo, w.hand, 2 + w.sparkIndex, w.hit != HIT_NONE);
        w.sparkIndex = (w.sparkIndex + 1) % 9;
        w.sparkTimer -= 3;
    }
    scaleToward(w, 2.0f, 1.0f / 16);
    rootOnRavo(w, true);
    w.hand.ang[0][2] += (w.tilt - w.hand.ang[0][2]) * 0.25f * r;
    // The arm winds up on the first moving frame, then swings over and down.
    if (r != 0.0f) {
        burstEndTimer(fa) -= 2;
        float& arm = w.hand.ang[1][0];
        if (burstEndTimer(fa) > 0) {
            w.swing = (w.swing + (220.0f - arm) / 64.0f) * 0.5f;
        } else {
            w.swing = (w.swing + (-220.0f - arm) / 16.0f) * 0.5f;
            if (w.swing < -27.5f) w.swing = -27.5f;
        }
        arm += w.swing;
        w.hand.pos[2][1] += (200.0f - w.hand.pos[2][1]) / 16.0f;
    }
    burstEndHand::fingerChase(w.hand, burstEndHand::emPartAngSwing, 3, 1.0f / 32, r);
    burstEndPlace(w);
    if (fa->cue == BURST_CUE_MISS) {
        burstEndState(fa) = BURST_MISS;
        stopHurting(fa);
    } else if (ravoHit(w)) {
        burstEndState(fa) = BURST_FADE;
        stopHurting(fa);
    } else if (w.hit == HIT_NONE) {
        handAttack(w, fa, true);
    }
}

// Four spark bursts where the swing met a guard, a barrier or a shot, flying on
// the way part 3 moved.
void strikeSparks(BE_MOVE& w, const HIT_INFO* h) {
    static const uint8_t kColours[4][4] = {{255, 32, 32, 255}, {255, 32, 32, 255}, {255, 96, 32, 255}, {255, 224, 32, 255}};
    const float at[3] = {h->x, h->y, w.ravo->posZ};
    float now[3] = {0, 0, 0}, before[3] = {0, 0, 0};
    if (burstEndHand::partCentre(w.hand, 3, now) && w.hand.centreKept[3])
        std::memcpy(before, w.hand.centre[3], sizeof before);
    else
        std::memcpy(before, now, sizeof before);
    const float moved = getDistance3D(now[0], now[1], now[2], before[0], before[1], before[2]);
    const float rot[3] = {0.0f, 0.0f, std::atan2(at[1] - before[1], at[0] - before[0]) / kBurstEndDeg};
    for (const auto& colour : kColours) {
        DOTS* d = setDots(at, nullptr, 300.0f, float(600 + ksRand() % 100), rot, 30.0f, -moved, colour, 8);
        if (d) d->state |= PARTICLE_ONE_SHOT;
    }
}

void swingReading(BE_MOVE& w, FA_DATA* fa) {
    const HIT_INFO* h = getHitInfo(fa->attackId);
    if (h && h->target) {
        w.hit = HIT_STRUCK;
        const PL_DATA* struck = static_cast<const PL_DATA*>(h->target);
        // The class of a slot sits where a fighter record keeps its side.
        const bool holds = struck->side < 2 && !(struck->status & PL_ST_BARRIER) &&
                           (struck->status & PL_ST_BEING_HIT) &&
                           (struck->damKind == fa->atkKind || struck->damKind == fa->atkKind + 1);
        if (holds) {
            burstEndState(fa) = BURST_FLY;
            caught(fa) = BURST_CAUGHT;
            plSound(w.ravo, kBurstEndSoundCatch, 0);
            fa->threat = FA_THREAT_NONE;
        } else {
            strikeSparks(w, h);
        }
    } else if (fa->status & FA_ST_HIT) {
        w.hit = HIT_MARKED;
    }
    if (w.hit != HIT_NONE) fa->targetId = fa->attackId = -1;
}

void flyingOn(BE_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    w.flamePhase = (w.flamePhase + int(256 * r)) & 0xffff;
    tails(w, BURST_FLY);
    scaleToward(w, 1.8f, 1.0f / 16);
    const float to[3] = {w.opp->posX, w.opp->posY, w.opp->posZ};
    chase3(w.hand.pos[0], to, 0.125f * r);
    rootOnRavo(w, false);
    w.hand.ang[0][2] -= w.hand.ang[0][2] * 0.125f * r;
    reachDown(w, burstEndHand::emPartAngGripwait, 1.0f / 32);
    burstEndPlace(w);
    if (fa->cue == BURST_CUE_GRIP) {
        burstEndState(fa) = BURST_GRIP;
        w.grip[0] = w.opp->posX - w.ravo->posX;
        w.grip[1] = w.opp->posY - w.ravo->posY;
    } else if (ravoHit(w)) {
        burstEndState(fa) = BURST_FADE;
    }
}

// The victim is pushed out to four of Ravo's body radii and held there.
void holdOff(BE_MOVE& w) {
    PL_DATA* o = w.opp;
    const float dist = plDistance();
    const float four = 4.0f * float(w.ravo->bodyRadius);
    if (four < dist) return;
    float v[3] = {o->posX - w.ravo->posX, o->posY - w.ravo->posY, o->posZ - w.ravo->posZ};
    NgrVect_normal(v);
    const float out = dist + (four - dist) / 16.0f * w.r;
    w.grip[0] += (v[0] * out - w.grip[0]) * 0.25f * w.r;
    w.grip[1] += (v[1] * out - w.grip[1]) * 0.25f * w.r;
    o->posX = w.ravo->posX + w.grip[0];
    o->posY = w.ravo->posY + w.grip[1];
    playerAreaCheck(o, o->bodyRadius);
}

void gripping(BE_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    w.flamePhase = (w.flamePhase + int(256 * r)) & 0xffff;
    tails(w, BURST_GRIP);
    scaleToward(w, 2.0f, 1.0f / 16);
    // The grip point: a quarter of the way from the victim's centre toward its
    // pelvis and away from its head.
    float pelvis[3], head[3];
    faPartPosition(w.opp, 1, pelvis);
    faPartPosition(w.opp, 4, head);
    const float to[3] = {w.opp->posX + (pelvis[0] - head[0]) * 0.25f, w.opp->posY + (pelvis[1] - head[1]) * 0.25f,
                         w.opp->posZ + (pelvis[2] - head[2]) * 0.25f};
    chase3(w.hand.pos[0], to, 0.125f * r);
    rootOnRavo(w, false);
    w.hand.ang[0][2] -= w.hand.ang[0][2] * 0.125f * r;
    if (r != 0.0f) w.hand.alpha += int(float(224 - w.hand.alpha) * 0.125f);
    quake(w);
    reachDown(w, burstEndHand::emPartAngGrip, 0.125f);
    burstEndPlace(w);
    holdOff(w);
    if (fa->cue == BURST_CUE_DRAG) {
        burstEndState(fa) = BURST_DRAG;
        for (float& s : w.hand.scale) s = 2.0f;
        w.hand.pos[0][0] = w.opp->posX;
        w.hand.pos[0][1] = w.opp->posY;
        w.hand.pos[0][2] = w.opp->posZ;
        rootOnRavo(w, false);
        w.hand.ang[0][2] = 0.0f;
        w.hand.pos[2][0] = -60.0f;
        w.hand.pos[2][1] = -180.0f;
        w.hand.pos[2][2] = 60.0f;
        std::memcpy(&w.hand.ang[3], &burstEndHand::emPartAngGrip[3], sizeof(float) * 3 * (burstEndHand::kParts - 3));
        if (r != 0.0f) w.hand.alpha += int(float(255 - w.hand.alpha) * 0.25f);
        float hand[3];
        faPartPosition(w.ravo, 8, hand);
        w.prevHand[0] = hand[0];
        w.prevHand[1] = hand[1];
        w.grip[0] = w.grip[1] = 0.0f;
    } else if (ravoHit(w)) {
        burstEndState(fa) = BURST_FADE;
    }
}

void startExplosion(BE_MOVE& w, FA_DATA* fa) {
    PL_DATA* o = w.opp;
    burstEndState(fa) = BURST_EXPLODE;
    burstEndTimer(fa) = 32;
    burstEndTimer2(fa) = 0;
    caught(fa) = 0;
    w.sparkIndex = w.sparkTimer = 0;
    w.boomSparks = 16;
    w.boomTimer = 2;
    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, EFF_AWAY)) {
        e->pos[0] = o->posX;
        e->pos[1] = o->posY;
        e->pos[2] = o->posZ;
        e->scaleX = e->scaleY = 7.68f;
        e->alpha = 192;
    }
    fa->power = 320;
    fa->atkKind = DAM_BLOW4;
    // The blast: one attack circle for this one frame, never read.
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), o->posX, o->posY, 800.0f));
    fa->targetId = -1;
    o->posZ = 0.0f;
    plSound(w.ravo, kBurstEndSoundBlast, 0);
}

void dragging(BE_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    w.flamePhase = (w.flamePhase + int(512 * r)) & 0xffff;
    w.amplitude += (0.2f - w.amplitude) / 16.0f;
    tails(w, BURST_DRAG);
    // The victim follows Ravo's arm.
    PL_DATA* o = w.opp;
    float hand[3];
    faPartPosition(w.ravo, 8, hand);
    if (r != 0.0f) {
        w.grip[0] += (hand[0] - w.prevHand[0] - w.grip[0]) * 0.25f;
        w.grip[1] += (hand[1] - w.prevHand[1] - w.grip[1]) * 0.25f;
        o->posX += w.grip[0];
        o->posY += w.grip[1];
    }
    playerAreaCheck(o, o->bodyRadius);
    w.prevHand[0] = hand[0];
    w.prevHand[1] = hand[1];
    w.hand.pos[0][0] = o->posX;
    w.hand.pos[0][1] = o->posY;
    w.hand.pos[0][2] = o->posZ;
    rootOnRavo(w, false);
    w.hand.ang[0][2] = 0.0f;
    w.hand.ang[1][0] += (-90.0f - w.hand.ang[1][0]) / 16.0f * r;
    w.hand.ang[1][1] += (-90.0f - w.hand.ang[1][1]) / 16.0f * r;
    quake(w);
    burstEndPlace(w);
    if (fa->cue == BURST_CUE_EXPLODE)
        startExplosion(w, fa);
    else if (ravoHit(w))
        burstEndState(fa) = BURST_FADE;
}

void exploding(BE_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    const bool moving = r != 0.0f;
    PL_DATA* o = w.opp;
    const int k = w.sparkIndex;
    // Sixteen sparks, one a moving frame, slowing from 80 toward 40.
    if (w.boomSparks > 0 && moving) {
        w.boomTimer -= 2;
        if (w.boomTimer <= 0) {
            w.boomTimer = 2;
            --w.boomSparks;
            if (k < 9 && w.hand.part[2 + k]) {
                float v[3] = {float(ksRand() % 60 - 30), float(ksRand() % 60 - 30), float(ksRand() % 60 - 30)};
                NgrVect_normal(v);
                const float speed = (float(burstEndTimer(fa)) / 32.0f * 0.5f + 0.5f) * 80.0f;
                for (float& c : v) c *= speed;
                burstEndHand::explosionSpark(w.ravo, w.hand, 2 + k, v);
            }
        }
    }
    // A small burst on the victim every sixth moving frame.
    if (moving) burstEndTimer2(fa) += 2;
    if (burstEndTimer2(fa) >= 12) {
        if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, EFF_AWAY)) {
            e->pos[0] = o->posX;
            e->pos[1] = o->posY;
            e->pos[2] = o->posZ;
            e->scaleX = e->scaleY = 3.84f;
            e->alpha = 192;
            effSetWorkF(e, 0, o->speedX / 16.0f);
            effSetWorkF(e, 1, o->speedY / 16.0f);
            effSetWorkF(e, 2, o->speedZ / 16.0f);
            e->work[3] = uint32_t(int32_t(-8));
            e->func = burstEndHand::moveTailEffect;
        }
        burstEndTimer2(fa) = 0;
    }
    // Every fifth moving frame a tail bursts and flies off the hand.
    if (moving) w.sparkTimer += 2;
    if (w.sparkTimer >= 10) {
        if (k < burstEndHand::kTails) {
            if (EFF_WORK* e = w.tails.tail[k]; e && (e->flags & EFF_IN_USE)) {
                EffectChange(e, &commonEffectInfo[7], 2);
                w.tails.burst[k] = true;
                e->scaleX = e->scaleY = 7.68f;
                e->rot = float(ksRand() % 360);
                e->alpha = 192;
                float v[3] = {e->pos[0] - w.hand.pos[0][0], e->pos[1] - w.hand.pos[0][1], e->pos[2] - w.hand.pos[0][2]};
                NgrVect_normal(v);
                for (int c = 0; c < 3; ++c) w.tails.vel[k][c] = v[c] * 10.0f;
            }
        }
        w.sparkTimer = 0;
        ++w.sparkIndex;
    }
    if (moving)
        for (int i = 0; i < w.sparkIndex && i < burstEndHand::kTails; ++i)
            if (EFF_WORK* e = w.tails.tail[i]; e && (e->flags & EFF_IN_USE))
                for (int c = 0; c < 3; ++c) e->pos[c] += w.tails.vel[i][c];
    scaleToward(w, 0.0f, 1.0f / 16);
    if (moving) w.hand.alpha = w.hand.alpha > 8 ? w.hand.alpha - 8 : 0;
    burstEndPlace(w);
    if (moving) burstEndTimer(fa) -= 2;
    if (burstEndTimer(fa) < 0) burstEndState(fa) = BURST_RELEASE;
}

void burstEndFading(BE_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    const bool moving = r != 0.0f;
    if (burstEndState(fa) == BURST_MISS && moving) {
        w.swing -= w.swing / 8.0f;
        w.hand.ang[1][0] += w.swing;
        w.hand.pos[2][1] += (200.0f - w.hand.pos[2][1]) / 16.0f;
        burstEndHand::fingerChase(w.hand, burstEndHand::emPartAngGrip, 3, 1.0f / 16, r);
    }
    int left = 0;
    for (int i = 0; i < burstEndHand::kTails; ++i) {
        EFF_WORK*& e = w.tails.tail[i];
        if (!e) continue;
        if (w.tails.alpha[i] >= 6 && moving) w.tails.alpha[i] -= 6;
        if (w.tails.alpha[i] < 6 || !(e->flags & EFF_IN_USE)) {
            if (e->flags & EFF_IN_USE) deleteDrawList(&e->head);
            e = nullptr;
            continue;
        }
        ++left;
    }
    if (left) burstEndHand::beEffOperate(w.tails, w.flamePhase, w.amplitude, r, w.hand, w.ravo, w.d);
    if (w.hand.alpha > 0) {
        const int next = w.hand.alpha - (moving ? 8 : 0);
        if (next < 0) {
            w.hand.alpha = 0;
        } else {
            w.hand.alpha = next;
            ++left;
        }
    }
    burstEndPlace(w);
    if (left == 0) burstEndState(fa) = BURST_RELEASE;
}

}  // namespace

void burstEnd(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;

    BE_MOVE w;
    std::memset(static_cast<void*>(&w), 0, sizeof w);
    w.ravo = pl;
    w.opp = pl->opponent;
    fa->rotY = pl->rotY;
    burstEndHand::handSetUp(w.hand, pl);
    burstEndHand::tailSetUp(w.tails, pl);
    w.tilt = burstEndTiltOf(pl->rotY);
    w.amplitude = 0.1f;
    w.appear = 24;
    burstEndState(fa) = BURST_APPEAR;
    caught(fa) = 0;
    fa->threat = FA_THREAT_CLOSE;
    plSound(pl, kSoundRise, 0);

    while (burstEndState(fa) != BURST_RELEASE && w.opp) {
        w.r = faMovingFrame() ? 1.0f : 0.0f;
        if (w.r != 0.0f) w.hand.texCounter -= 2;
        w.d = plDistance() * 0.00125f;
        if (w.d > 1.0f) w.d = 1.0f;
        if (w.d < 0.75f) w.d = 0.75f;

        switch (burstEndState(fa)) {
        case BURST_APPEAR: appearing(w, fa); break;
        case BURST_SWING: swinging(w, fa); break;
        case BURST_FLY: flyingOn(w, fa); break;
        case BURST_GRIP: gripping(w, fa); break;
        case BURST_DRAG: dragging(w, fa); break;
        case BURST_EXPLODE: exploding(w, fa); break;
        default: burstEndFading(w, fa); break;
        }
        if (burstEndState(fa) == BURST_RELEASE) break;

        const int32_t s = burstEndState(fa);
        const bool stopped = timeStop != 0;
        TSNextProcess(1);
        if (!stopped && s == BURST_SWING && w.hit == HIT_NONE) swingReading(w, fa);
    }

    // The release, once: the items back to the set, the tails (burst or not)
    // out of the lists before this stack goes.
    stopHurting(fa);
    burstEndHand::handFree(w.hand);
    for (int i = 0; i < burstEndHand::kTails; ++i)
        if (!w.tails.burst[i] && (w.tails.rec[i].flags & EFF_IN_USE)) deleteDrawList(&w.tails.rec[i].head);
    EFF_WORK* own[burstEndHand::kTails];
    for (int i = 0; i < burstEndHand::kTails; ++i) own[i] = &w.tails.rec[i];
    faWaitUnlinked(own, burstEndHand::kTails);
}
