// Ikarumi's black sun (row 90): darkness gathers in both hands (a black orb and
// a glow at each); when the hands meet, a black sun in a violet corona forms
// just in front of him (cue 1, the loop 41) and swells while he holds it,
// crackling with arcs. Thrown (cue 2) it rolls out at 40 + 12 x size, braking
// by 2 a frame, aimed at the opponent within 1024 of his facing in AUTO
// control. A fighter it touches cleanly is captured (atk 48, no damage): the
// sun closes in, throbs and after 45 frames crushes (radius 200, atk from the
// fourth private word, the saved power); then it bursts into smoke. Other
// shots only strike sparks off it (at most every 15 frames), except the
// wake-up attack; a guard, the wake-up attack or braking to a stop end it.
//
// Before the throw only a hit on Ikarumi ends it (a waiting sun goes at once,
// a held one ends in smoke and its loop stops); it waits for his cues whatever
// action he is in. The sparks name the sun's slot by a checked reference: once
// it has ended they keep their last place. The ending's six puffs are pushed
// out by the sun's radius, which every way into the ending has already set to
// 0, so they start at its centre.
#include <cmath>

#include "effect/Effect.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

constexpr float kBlackSunUnit = 0.087890625f;
constexpr float kBlackSunDegToRad = 0.01745329f;
constexpr float kStartSize = 3.2f;
constexpr float kMaxSize = 9.0f;
constexpr float kMeet = 150.0f;        // the hands' distance that forms the sun
constexpr int kCrushAfter = 45;
constexpr float kCrushR = 200.0f;
constexpr int kSparkCooldown = 15;
constexpr int kBlackSunSoundLoop = 41;  // own bank
constexpr int kBlackSunSoundThrow = 45;
constexpr int kBlackSunHandA = 11, kBlackSunHandB = 8;

bool blackSunListed(const EFF_WORK& e) { return (e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING); }

float handsApart(const PL_DATA* pl) {
    float a[3], b[3];
    faPartPosition(pl, kBlackSunHandA, a);
    faPartPosition(pl, kBlackSunHandB, b);
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The hand orbs and glows (pool records; they end themselves), placed at their
// hand; their callback keeps them there from the draw pass on.
void startHand(PL_DATA* pl, int part, bool glow) {
    const int side = pl->side & 1;
    EFF_WORK* e = glow ? effectSet(nullptr, &ikarumiEffectInfo[7], side, 0)
                       : effectSet(nullptr, &commonEffectInfo[15], 2, 0);
    if (!e) return;
    if (glow) {
        e->scaleX = e->scaleY = 3.2f;
        if (pl->costume == 0)
            for (auto& c : e->color) c[0] = 153, c[1] = 0, c[2] = 255;
        e->flags &= ~EFF_TOWARD;
        e->rayOffset = -75.0f;
    } else {
        e->scaleX = e->scaleY = 0.0f;
        e->flags &= ~(EFF_TOWARD | EFF_AWAY);
        e->rayOffset = -70.0f;
        for (auto& c : e->color) c[0] = c[1] = c[2] = 0;
    }
    e->work[4] = uintptr_t(part);
    e->work[1] = glow ? 1 : 0;
    e->work[2] = uintptr_t(side);
    faPartPosition(pl, part, e->pos);
    e->func = sunFx::handEffFunc;
}

void blackSunSpark(const FA_DATA* fa, float size) {
    EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[14], fa->owner->side & 1, EFF_END_ANIM);
    if (!e) return;
    e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = 0.0f;
    e->rayOffset = 10.0f;
    e->scaleX = e->scaleY = 0.8f * size;
    e->offsetY = -50.0f;
    e->rot = float(30 * (ksRand() % 12));
    faEffSlotSet(e, 0, fa);
    e->func = sunFx::elecEffFunc;
}

EFF_WORK* blackSunSmoke(const FA_DATA* fa, float x, float y, float scale, uint32_t flags, float dx, float dy,
                void (*func)(EFF_WORK*)) {
    EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[8], fa->owner->side & 1, flags);
    if (!e) return nullptr;
    e->pos[0] = x, e->pos[1] = y, e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = scale;
    effSetWorkF(e, 1, dx);
    effSetWorkF(e, 2, dy);
    e->func = func;
    return e;
}

}  // namespace

void sunElec(const FA_DATA* fa, float size) {
    const PL_DATA* pl = fa->owner;
    float o[3] = {fa->posX, fa->posY, fa->posZ};
    float d[3] = {o[0] - cameraPosition[0], o[1] - cameraPosition[1], o[2] - cameraPosition[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len > 0.0f)
        for (int i = 0; i < 3; ++i) o[i] -= 400.0f * d[i] / len;
    const int n = int(size * 0.6f);
    for (int i = 0; i < n; ++i) {
        if (ksRand() & 3) continue;
        const float rot[3] = {0.0f, 0.0f, float(i * 180 + ksRand() % 180)};
        uint8_t c[3];
        if (ksRand() & 7) {
            c[0] = uint8_t(255 - (ksRand() & 0x7f));
            if (pl && pl->costume == 0) {
                c[1] = 0;
                c[2] = uint8_t(255 - (ksRand() & 0x7f));
            } else {
                c[1] = uint8_t(191 - (ksRand() & 0x7f));
                c[2] = 0;
            }
        } else {
            c[0] = c[1] = c[2] = 191;
        }
        if (ELECTRIC* a = setElectric(o, rot, c, nullptr, 75.0f * size, 3, 50.0f, 2.0f)) {
            a->start[0] += float(256 - (ksRand() & 0x1ff));
            a->start[1] += float(256 - (ksRand() & 0x1ff));
        }
    }
}

void sunFx::mainEffFunc(EFF_WORK* e) {
    if (const FA_DATA* fa = faEffSlot(e, 0)) e->pos[0] = fa->posX, e->pos[1] = fa->posY;
    int step = int(intptr_t(e->work[4]));
    if (step != 0) {
        for (auto& c : e->color) c[2] = uint8_t(c[2] + step);
        const int b = e->color[0][2];
        const int m = step < 0 ? -step : step;
        if (b == 0 || b == 256 - m) step = -step;
        e->work[4] = uintptr_t(intptr_t(step));
    }
    if (e->work[2] != 0) e->alpha = int16_t(e->alpha + 16 > 255 ? 255 : e->alpha + 16);
}

void sunFx::handEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = e->work[2] == 0 ? &pl1data : &pl2data;
    const int part = int(e->work[4]);
    faPartPosition(pl, part, e->pos);
    const float d = e->work[1] == 0 ? 0.1f : -0.05f;
    e->scaleX += d;
    e->scaleY += d;
    if (e->scaleX < 0.0f) e->scaleX = e->scaleY = 0.0f;
    if (e->flags & EFF_END_ANIM) {
        if (e->frame == 0 || e->frame == 3 || e->frame == 6) e->rot -= 30.0f;
        return;
    }
    if ((pl->status & PL_ST_BEING_HIT) || handsApart(pl) < kMeet) effectToEndAnimation(e);
}

void sunFx::tailEffFunc(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->alpha = int16_t(e->alpha - 8);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

void sunFx::smokeEffFunc(EFF_WORK* e) {
    e->scaleX += 0.1f;
    e->scaleY += 0.1f;
    tailEffFunc(e);
}

void sunFx::elecEffFunc(EFF_WORK* e) {
    if (const FA_DATA* fa = faEffSlot(e, 0)) e->pos[0] = fa->posX, e->pos[1] = fa->posY;
    if (e->frame % 5 == 0)
        for (auto& c : e->color) c[2] = 255;
    else if (e->frame % 5 == 4)
        for (auto& c : e->color) c[2] = 0;
    e->alpha = int16_t(e->alpha - 8);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

namespace {

// One black sun: its two drawn layers (the sun and its corona), its size and
// the state of its life: held, thrown, holding a captive, ending in smoke.
struct BlackSun {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EFF_WORK M{}, O{};
    EFF_WORK* own[2] = {&M, &O};
    float size = kStartSize, sunR = 0.0f, smokeScale = 0.0f, half = 0.0f;
    uint16_t savedAtk = 0;
    int savedPower = 0;
    bool formed = false, captured = false, ending = false, stopped = false, crushed = false;
    bool capturedSeen = false, endingSeen = false;
    float brakeX = 0.0f, brakeY = 0.0f;
    int counter = 0, cooldown = 0;
    uint16_t last = 0;
    int dirs[5] = {-1, -1, -1, -1, -1};
    int dirNext = 0;
    PL_DATA* victim = nullptr;

    BlackSun(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), side(p->side & 1) {}
    BlackSun(const BlackSun&) = delete;
    BlackSun& operator=(const BlackSun&) = delete;

    // The sun and its corona, hidden until the hands meet; the hands' orbs and
    // glows; the slot's words cleared, its power kept until the throw.
    void setUp() {
        if (effectSet(&M, &ikarumiEffectInfo[1], side, EFF_HIDDEN | EFF_DEPTH_CURVE | EFF_NO_CULL)) {
            M.scaleX = M.scaleY = kStartSize;
            faEffSlotSet(&M, 0, fa);
            M.work[2] = 0;
            M.work[4] = 0;
            M.func = sunFx::mainEffFunc;
        }
        if (effectSet(&O, &ikarumiEffectInfo[11], side, EFF_HIDDEN | EFF_DEPTH_CURVE | EFF_NO_CULL | EFF_AWAY)) {
            O.flags &= ~EFF_TOWARD;
            O.scaleX = O.scaleY = 2.0f * kStartSize;
            O.rayOffset = -10.0f;
            O.alpha = 0;
            faEffSlotSet(&O, 0, fa);
            O.work[2] = 0;
            O.work[4] = uintptr_t(intptr_t(-8));
            for (auto& c : O.color) c[2] = 248;
            O.func = sunFx::mainEffFunc;
        }
        startHand(pl, kBlackSunHandA, false);
        startHand(pl, kBlackSunHandB, false);
        startHand(pl, kBlackSunHandA, true);
        startHand(pl, kBlackSunHandB, true);

        fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
        fa->posZ = 0.0f;
        savedAtk = fa->atkKind;
        savedPower = fa->power;
        fa->power = 0;
        fa->targetType = side ? 8u : 4u;
    }

    void stop() {
        fa->velX = fa->velY = 0.0f;
        brakeX = brakeY = 0.0f;
        sunR = 0.0f;
    }

    // Cue 1: formed where the hands meet, swelling in front of him while held.
    void gather() {
        if (faOwnerHit(fa)) {
            ending = true;
            smokeScale = size / 2.0f;
            half = 32.0f * size;
            sunR = 0.0f;
            plSoundOff(pl, kBlackSunSoundLoop);
        } else {
            if (!formed && handsApart(pl) < kMeet) {
                M.flags &= ~EFF_HIDDEN;
                O.flags &= ~EFF_HIDDEN;
                O.work[2] = 1;
                plSound(pl, kBlackSunSoundLoop, 0);
                formed = true;
            }
            if (formed && faMovingFrame()) {
                size += 0.03f;
                M.scaleX += 0.03f, M.scaleY += 0.03f;
                O.scaleX += 0.06f, O.scaleY += 0.06f;
            }
        }
        float dx, dy;
        faDirection(pl->rotY, &dx, &dy);
        fa->posX = pl->posX + 64.0f * size * dx;
        fa->posY = pl->posY + 64.0f * size * dy;
        if (formed) sunElec(fa, size);
    }

    // Cue 2's first frame: aimed, given its speed, braking, radius and power.
    void launch() {
        uint16_t aim = uint16_t(pl->rotY & 0xfff);
        if (pl->ctrlMode == 1 && autoRotateFlag && pl->opponent) {
            const uint16_t to = faDirectionTo(fa, pl->opponent->posX, pl->opponent->posY);
            const int d = (to - aim) & 0xfff;
            if (d > 1024 && d < 2048)
                aim = uint16_t((aim + 1024) & 0xfff);
            else if (d >= 2048 && d < 3072)
                aim = uint16_t((aim - 1024) & 0xfff);
            else
                aim = to;
        }
        fa->rotY = aim;
        faSetVelocity(fa, 40.0f + 12.0f * size);
        float dx, dy;
        faDirection(fa->rotY, &dx, &dy);
        brakeX = 2.0f * dx, brakeY = 2.0f * dy;
        fa->threat = FA_THREAT_SHOT;
        sunR = 64.0f * size;
        smokeScale = size;
        half = sunR / 2.0f;
        if (size > kMaxSize) size = kMaxSize;
        savedPower += int((size > 4.0f ? size - 4.0f : 0.0f) * 0.2f * float(fa->priv[2]));
        fa->power = int16_t(-savedPower);
        plSoundOff(pl, kBlackSunSoundLoop);
        plSound(pl, kBlackSunSoundThrow, 0);
    }

    // Cue 2: rolling out, striking sparks off shots, trailing smoke.
    void fly() {
        if (last != 2) launch();
        if (fa->status & FA_ST_HIT) {
            if (cooldown <= 0) {
                blackSunSpark(fa, size);
                blackSunSpark(fa, size);
                cooldown = kSparkCooldown;
            }
            fa->status &= ~FA_ST_HIT;
        }
        --cooldown;
        if (faMovingFrame() && counter % 4 == 0) {
            // The flight angle a: (cos a, sin a) is the direction.
            float ca, sa;
            faDirection(fa->rotY, &ca, &sa);
            const float sx = half * sa, cy = half * ca;
            if (EFF_WORK* s = blackSunSmoke(fa, fa->posX - sx, fa->posY + cy, smokeScale, 0, sx * 0.03f, -cy * 0.03f,
                                    sunFx::tailEffFunc)) {
                s->rayOffset = -20.0f;
                if (!(counter & 4)) {
                    s->pos[0] = fa->posX, s->pos[1] = fa->posY;
                    effSetWorkF(s, 1, 0.0f);
                    effSetWorkF(s, 2, 0.0f);
                }
            }
            if (counter & 4)
                if (EFF_WORK* s = blackSunSmoke(fa, fa->posX + sx, fa->posY - cy, smokeScale, 0, -sx * 0.03f,
                                                cy * 0.03f, sunFx::tailEffFunc))
                    s->rayOffset = -20.0f;
        }
        sunElec(fa, size);
    }

    // A captive's release or end: one puff a frame in a direction not among the
    // last five, thrown out from the sun's rim.
    void captiveSmoke() {
        int r;
        bool seen;
        do {
            r = (ksRand() & 0x1ff) * 8;
            seen = false;
            for (int d : dirs) seen = seen || d == r;
        } while (seen);
        dirs[dirNext] = r;
        dirNext = (dirNext + 1) % 5;
        const bool near = plDistance() < (size - 3.0f) * 250.0f;
        if (!(near && (counter & 1))) {
            float dx, dy;
            faDirection(uint16_t(r), &dx, &dy);
            const int d = (r - fa->rotY) & 0xfff;
            int to = r;
            if (d == 2048)
                to = fa->rotY;
            else if (d > 512 && d < 2048)
                to = fa->rotY + (ksRand() & 0x1ff);
            else if (d > 2048 && d < 3584)
                to = fa->rotY + 3584 + (ksRand() & 0x1ff);
            float tx, ty;
            faDirection(uint16_t(to & 0xfff), &tx, &ty);
            blackSunSmoke(fa, fa->posX + sunR * dx, fa->posY + sunR * dy, smokeScale, 0, 50.0f * tx, 50.0f * ty,
                  sunFx::smokeEffFunc);
        }
    }

    // A captive: the sun closes in on him, throbs, and crushes him in time.
    void hold() {
        if (!capturedSeen) {
            capturedSeen = true;
            counter = 0;
            for (int& d : dirs) d = -1;
        }
        if (faMovingFrame() && !stopped && victim) {
            fa->posX += (victim->posX - fa->posX) * 0.2f;
            fa->posY += (victim->posY - fa->posY) * 0.2f;
        }
        const bool held = victim && (victim->damKind == savedAtk || victim->damKind == savedAtk + 1);
        if (counter > kCrushAfter && held) {
            fa->atkKind = uint16_t(fa->priv[3]);
            fa->power = int16_t(savedPower);
            setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, kCrushR);
            if (!crushed && blackSunListed(M)) {
                EffectChange(&M, &commonEffectInfo[15], 2);
                M.alpha = 255;
            }
            crushed = true;
        }
        if (!held) {
            ending = true;
            stopped = true;
        }
        if (ending && faMovingFrame()) captiveSmoke();
        if (!ending && faMovingFrame()) {
            sunElec(fa, 2.0f * size);
            if (counter & 8)
                M.alpha = int16_t(M.alpha + 16 > 255 ? 255 : M.alpha + 16);
            else
                M.alpha = int16_t(M.alpha - 16 < 63 ? 63 : M.alpha - 16);
        }
    }

    // The end's first frame: six puffs around the sun and one at its centre.
    void burst() {
        endingSeen = true;
        for (int k = 5; k >= 0; --k) {
            const float a = float(180 - 60 * k) * kBlackSunDegToRad;
            const float ux = std::cos(a), uy = std::sin(a);
            blackSunSmoke(fa, fa->posX + sunR * ux, fa->posY + sunR * uy, smokeScale, EFF_END_ANIM, ux, uy,
                  sunFx::smokeEffFunc);
        }
        blackSunSmoke(fa, fa->posX, fa->posY, smokeScale, EFF_END_ANIM, 0.0f, 0.0f, sunFx::smokeEffFunc);
    }

    // Ending: both layers swell and fade (a crushing sun greys and balloons);
    // false once neither shows.
    bool fade() {
        fa->threat = FA_THREAT_NONE;
        O.work[2] = 0;
        if (faMovingFrame()) {
            M.scaleX += 0.03f, M.scaleY += 0.03f;
            M.alpha = int16_t(M.alpha - 32 < 0 ? 0 : M.alpha - 32);
            if (crushed) {
                const int c = M.color[0][0];
                for (auto& k : M.color) k[0] = k[1] = k[2] = uint8_t(c - c / 5);
                M.scaleX += 1.0f, M.scaleY += 1.0f;
            }
            O.scaleX += 0.06f, O.scaleY += 0.06f;
            O.alpha = int16_t(O.alpha - 32 < 0 ? 0 : O.alpha - 32);
        }
        return (blackSunListed(M) && M.alpha > 0) || (blackSunListed(O) && O.alpha > 0);
    }

    void publish() {
        fa->radius = sunR;
        if (sunR > 0.0f) {
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, sunR));
            fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, sunR));
        } else {
            fa->attackId = fa->targetId = -1;
        }
    }

    // What the last frame's registration met: the wake-up attack or a guard
    // ends it, a clean touch on a fighter captures him; and braking past a
    // stop ends it.
    void readMet() {
        if (sunR > 0.0f) {
            if (fa->status & FA_ST_HIT) {
                getDamInfo(fa->targetId);
                shotOutSel(fa);
                if (faStruckByWakeUp(fa)) {
                    ending = true;
                    stop();
                }
            }
            const FA_READ met = faRead(fa);
            if (sunR > 0.0f && met.struck) {
                if (met.strike == FA_MET_FIGHTER) {
                    captured = true;
                    victim = met.struck;
                } else {
                    ending = true;
                }
                stop();
            }
        }
        if (sunR > 0.0f && ((fa->velX != 0.0f && fa->velX * brakeX < 0.0f) ||
                            (fa->velY != 0.0f && fa->velY * brakeY < 0.0f))) {
            ending = true;
            stop();
        }
    }
};

}  // namespace

void blackSun(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;
    BlackSun s(fa, pl);
    s.setUp();

    for (;;) {
        const uint16_t cue = fa->cue;
        const int phase = s.captured ? 3 : s.ending ? 4 : cue;
        if (phase == 0) {
            if (faOwnerHit(fa)) {
                faReleaseOwn(s.own, 2);
                return;
            }
        } else if (phase == 1) {
            s.gather();
        } else if (phase == 2) {
            s.fly();
        } else if (phase == 3) {
            s.hold();
        } else if (phase == 4 && !s.endingSeen) {
            s.burst();
        }

        if (faMovingFrame()) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->velX -= s.brakeX;
            fa->velY -= s.brakeY;
        }
        if (s.ending && !s.fade()) break;
        s.last = cue;
        if (faMovingFrame()) ++s.counter;
        s.publish();
        TSNextProcess(1);
        s.readMet();
        while (timeStop) TSNextProcess(1);
    }
    faUnregister(fa);
    faReleaseOwn(s.own, 2);
}
