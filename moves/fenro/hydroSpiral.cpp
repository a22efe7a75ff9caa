// Fenro's hydro spiral (row 68): while he winds up (cue 1) water drops spray
// from his body in a ring; on the release (cue 2) a water serpent leaves his
// hand: five segments shrinking toward the tail, revealed one every second
// frame, two clouds of water particles before it and two head points (of an
// empty row: nothing is drawn there) swinging across its path in counter-phase.
// It grows by 0.04 a frame (its circles from 74 to 674) and flies 151 frames.
// A clash or a hit on a fighter, guarded or not, disarms it: it bursts into a
// splash and a fan of droplets and its segments fade one after the other while
// it flies on.
//
// Unlike the common move frame: the drops and head points are turned on a
// matrix of their own (the identity loaded, never the stack's top as it
// stands); no arena-edge or round-end test. Its cue guard counts plain frames:
// his leaving the casting action ends it only within the first four, a hit on
// him on any frame before the release (nothing has been made but drops).
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

// The colours of the two water clouds: white and cyan.
constexpr uint8_t waterColor2[2][4] = {{255, 255, 255, 255}, {0, 255, 255, 255}};

constexpr int kHydroSpiralSegments = 5;
constexpr int kHeads = 2;
constexpr int kClouds = 2;
constexpr int kHydroSpiralDrops = 10;
constexpr int kHydroSpiralFlight = 150;  // it ends on the frame after this count
constexpr float kHydroSpiralUnit = 0.087890625f;
constexpr float kHydroSpiralDegToRad = 0.01745329f;
constexpr float kHydroSpiralSpriteUnit = 32.0f * 0.2f;
constexpr float kHydroSpiralSpeed = 60.0f * 1.2f;
constexpr int kHydroSpiralSoundRelease = 42;  // own bank
constexpr int kHydroSpiralHandPart = 17;

enum : int32_t { PHASE_HAND = 0, PHASE_FLYING = 1, PHASE_OVER = 2 };
enum { ARMED = 0, IN_HAND = 1, BURST = 2 };

void hydroSpiralDeleteOwn(EFF_WORK* e) {
    if ((e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING)) deleteDrawList(&e->head);
}
DOTS* liveCloud(DOTS* d) { return d && isDrawListed(&d->head) ? d : nullptr; }

}  // namespace

void waterDropEffect(EFF_WORK* e) {
    effSetWorkF(e, 2, effWorkF(e, 2) - 0.6f);
    moveAppearEffect(e);
}

void squashWaterEffect(EFF_WORK* e) {
    for (int k = 0; k < 3; ++k) e->pos[k] += effWorkF(e, 1 + k);
    const uint32_t w = uint32_t(e->work[4]);
    const int d = int((w >> 16) & 0xfff);
    const float g = float(w & 0xffff) / 10.0f;
    const float a = (180.0f - float(d) * kHydroSpiralUnit) * kHydroSpiralDegToRad;
    effSetWorkF(e, 1, effWorkF(e, 1) + std::cos(a) * g);
    effSetWorkF(e, 2, effWorkF(e, 2) + std::sin(a) * g);
}

void calcHeadPos(FA_DATA* fa, EFF_WORK* heads, int16_t angle, float size, int) {
    for (int i = 0; i < kHeads; ++i) {
        const int e = angle + 2048 * i;
        const float f = (180.0f - float(e) * kHydroSpiralUnit) * kHydroSpiralDegToRad;
        float m[16];
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrRotateZf(360.0f - float(fa->rotY) * kHydroSpiralUnit);
        NgrTranslatef(-100.0f * size, 50.0f * size * std::cos(f), 50.0f * size * std::sin(f));
        NgrGetMatrixf(m);
        NgrPopMatrix();
        EFF_WORK& h = heads[i];
        h.pos[0] = fa->posX + m[12];
        h.pos[1] = fa->posY + m[13];
        h.pos[2] = fa->posZ;
        h.rot = float(fa->rotY) * kHydroSpiralUnit;
        h.scaleX = h.scaleY = 0.1f * size * kHydroSpiralSpriteUnit;
    }
}

void hitEffectSquashWater(FA_DATA* fa, float size) {
    const PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[2], side, 0)) {
        e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = fa->posZ;
        e->scaleX = e->scaleY = size * 0.3f * kHydroSpiralSpriteUnit;
        e->rot = float((fa->rotY + 0x400) & 0xfff) * kHydroSpiralUnit;
        e->flags &= ~EFF_TOWARD;
    }
    for (int k = 0; k < 8; ++k) {
        EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[0], side, 0);
        if (!e) continue;
        e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = fa->posZ;
        e->scaleX = e->scaleY = size * 0.2f * kHydroSpiralSpriteUnit;
        e->flags &= ~EFF_TOWARD;
        const int a = (fa->rotY + 512 * k) & 0xfff;
        const float r = (180.0f - float(a) * kHydroSpiralUnit) * kHydroSpiralDegToRad;
        effSetWorkF(e, 1, std::cos(r) * 15.0f * size);
        effSetWorkF(e, 2, std::sin(r) * 15.0f * size);
        effSetWorkF(e, 3, 0.0f);
        e->work[4] = (uintptr_t(fa->rotY) << 16) + uintptr_t(int(10.0f * size));
        e->func = squashWaterEffect;
    }
}

namespace {

// One cast of the spiral: the drops sprayed from him, then the flying body of
// segments with its heads and clouds (records of the move's own).
struct HydroSpiral {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int32_t& dropping;
    int32_t& phase;
    int32_t counter;
    int lastCue = -1;
    int release = IN_HAND;
    bool revealing = true;
    int reveal = 0;
    float size = 0.0f;
    int16_t headAngle = 0;
    int dropAngle = 0, drops = 0;
    int16_t delay[kHydroSpiralSegments] = {0, 2, 4, 6, 8};
    EFF_WORK segment[kHydroSpiralSegments] = {}, head[kHeads] = {};
    DOTS* cloud[kClouds] = {};

    HydroSpiral(FA_DATA* f, int32_t frames)
        : fa(f), pl(f->owner), side(f->owner->side & 1), dropping(f->priv[0]), phase(f->priv[1]), counter(frames) {}

    void endClouds() {
        for (DOTS*& d : cloud)
            if (DOTS* c = liveCloud(d)) c->state |= PARTICLE_ONE_SHOT;
    }
    // It met something: the heads and clouds go; the body fades behind.
    void disarm() {
        for (EFF_WORK& h : head) hydroSpiralDeleteOwn(&h);
        endClouds();
        reveal = 0;
        release = BURST;
        fa->targetId = fa->attackId = -1;
        fa->radius = -1.0f;
    }

    // The release: the body, its heads and clouds made at his hand and sent
    // along his facing.
    void letGo() {
        float p[3];
        faPartPosition(pl, kHydroSpiralHandPart, p);
        fa->posX = p[0], fa->posY = p[1], fa->posZ = p[2];
        size = 0.7f;
        headAngle = 0;
        plSound(pl, kHydroSpiralSoundRelease, 0);
        release = ARMED;
        for (int k = 0; k < kHydroSpiralSegments; ++k) {
            EFF_WORK& s = segment[k];
            if (!effectSet(&s, &fenroEffectInfo[k == 0 ? 4 : 14], side, EFF_HIDDEN)) continue;
            s.pos[0] = fa->posX, s.pos[1] = fa->posY, s.pos[2] = fa->posZ;
            s.scaleX = s.scaleY = 0.2f * 0.7f * kHydroSpiralSpriteUnit;
            s.rot = float(fa->rotY) * kHydroSpiralUnit;
            s.flags &= ~EFF_TOWARD;
        }
        for (EFF_WORK& h : head)
            if (effectSet(&h, &fenroEffectInfo[7], side, EFF_HIDDEN))  // an empty row: no record is made
                h.scaleX = h.scaleY = 0.1f * 0.7f * kHydroSpiralSpriteUnit;
        calcHeadPos(fa, head, headAngle, size, counter);
        const float at[3] = {fa->posX, fa->posY, fa->posZ};
        const float rot[3] = {0.0f, 0.0f, 360.0f - float(fa->rotY) * kHydroSpiralUnit};
        for (int b = 0; b < kClouds; ++b)
            cloud[b] = setDots(at, nullptr, 400.0f, 400.0f, rot, 20.0f, -30.0f, waterColor2[b], 5);
        const float a = (180.0f - float(fa->rotY) * kHydroSpiralUnit) * kHydroSpiralDegToRad;
        fa->velX = std::cos(a) * kHydroSpiralSpeed;
        fa->velY = std::sin(a) * kHydroSpiralSpeed;
        reveal = 0;
        counter = 0;
        fa->threat = FA_THREAT_SHOT;
        phase = PHASE_FLYING;
    }

    // A drop sprayed from him, the spray turning round him.
    void spray() {
        const float b = (180.0f - float(dropAngle) * kHydroSpiralUnit) * kHydroSpiralDegToRad;
        float m[16];
        NgrPushMatrix();
        NgrLoadIdentity();
        NgrRotateXf(float(pl->rotX) * kHydroSpiralUnit);
        NgrRotateYf(float(pl->rotY) * kHydroSpiralUnit);
        NgrRotateZf(float(pl->rotZ) * kHydroSpiralUnit);
        NgrTranslatef(std::cos(b), 0.0f, std::sin(b));
        NgrGetMatrixf(m);
        NgrPopMatrix();
        const float t[3] = {m[12], m[13], m[14]};
        if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[0], side, 0)) {
            e->pos[0] = pl->posX + 250.0f * t[0];
            e->pos[1] = pl->posY + 250.0f * t[1];
            e->pos[2] = pl->posZ + 250.0f * t[2];
            e->scaleX = e->scaleY = 2.56f;
            e->flags &= ~EFF_TOWARD;
            for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, 10.0f * t[k]);
            e->work[4] = 0xff08;
            e->func = waterDropEffect;
        }
        dropAngle = (dropAngle + 0x180) & 4095;
        ++drops;
    }

    // The flight: the body's segments revealed one by one and trailing
    // smaller and smaller, the heads turning, the clouds following; once
    // disarmed the segments fade in turn.
    void fly() {
        ++counter;
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        if (release == ARMED) {
            headAngle = int16_t((headAngle - 0xaa) & 0xfff);
            calcHeadPos(fa, head, headAngle, size, counter);
        }
        float spacing = 138.0f * size, scale = 0.2f * size;
        if ((counter & 1) == 0) ++reveal;
        if (reveal > 5) revealing = false;
        float px = fa->posX, py = fa->posY;
        float bx, by;
        faDirection(fa->rotY, &bx, &by);
        int faded = 0;
        for (int k = 0; k < kHydroSpiralSegments; ++k) {
            EFF_WORK& s = segment[k];
            if (release == BURST) {
                if (delay[k] > 0) {
                    --delay[k];
                } else {
                    s.alpha = int16_t(s.alpha - 64);
                    if (s.alpha < 0) {
                        s.alpha = 0;
                        ++faded;
                    }
                }
            }
            if (revealing && reveal >= k) s.flags &= ~EFF_HIDDEN;
            s.pos[0] = px, s.pos[1] = py, s.pos[2] = 0.0f;
            s.scaleX = s.scaleY = scale * kHydroSpiralSpriteUnit;
            px -= spacing * bx;
            py -= spacing * by;
            spacing *= 0.8f;
            scale *= 0.8f;
        }
        if (faded >= kHydroSpiralSegments) phase = PHASE_OVER;
        if (release == ARMED)
            for (DOTS*& d : cloud)
                if (DOTS* c = liveCloud(d)) {
                    c->pos[0] = fa->posX + fa->velX * size * 5.0f;
                    c->pos[1] = fa->posY + fa->velY * size * 5.0f;
                    c->spawnRadius = c->keepRadius = 400.0f * size;
                    c->speedAbs = 200.0f * size;
                    c->speed = -30.0f * size;
                }
        size += 0.04f;
        if (counter > kHydroSpiralFlight) phase = PHASE_OVER;
    }

    // A frame that is not slowed: the cues, the spray and the flight.
    void frame() {
        const bool changed = int(fa->cue) != lastCue;
        if (changed && fa->cue == 1) {
            dropAngle = 0xa00;
            drops = 0;
            dropping = 1;
        }
        if (dropping == 1 && (counter & 1) == 0 && drops < kHydroSpiralDrops) spray();
        if (changed && fa->cue == 2 && phase == PHASE_HAND) letGo();
        if (changed && fa->cue == 3) {
            fa->threat = FA_THREAT_NONE;
            phase = PHASE_OVER;
        }
        if (phase == PHASE_FLYING) fly();
        lastCue = fa->cue;
    }

    // What the armed spiral met: a clash or a strike disarms it.
    void read() {
        const FA_READ met = faRead(fa);
        if (met.clash) {
            shotOutSel(fa);
            disarm();
        } else if (met.strike) {
            disarm();
            damageWater(pl);
            hitEffectSquashWater(fa, size);
        }
    }
};

}  // namespace

void hydroSpiral(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->rotY = pl->rotY;
    int32_t counter = 0;
    // The cue guard, its frames counted.
    for (;;) {
        TSNextProcess(1);
        ++counter;
        if (faOwnerHit(fa) || (counter <= 4 && pl->action != ACT_SHOOT_S0)) return;
        if (counter >= 4 && fa->cue != 0) break;
    }
    HydroSpiral s(fa, counter);
    s.dropping = 0;
    s.phase = PHASE_HAND;
    EFF_WORK* own[kHydroSpiralSegments + kHeads];
    for (int i = 0; i < kHydroSpiralSegments; ++i) own[i] = &s.segment[i];
    for (int i = 0; i < kHeads; ++i) own[kHydroSpiralSegments + i] = &s.head[i];

    for (;;) {
        if (timeStop) {
            TSNextProcess(1);
        } else {
            if (!(timeSlow & 1)) s.frame();
            if (s.release == ARMED) faRegister(fa, 100.0f * s.size);
            TSNextProcess(1);
            if (s.release == ARMED) s.read();
            // Hit before the release: nothing but drops was made.
            if (s.phase == PHASE_HAND && faOwnerHit(fa)) return;
        }
        if (s.phase >= PHASE_OVER) break;
    }
    for (EFF_WORK& seg : s.segment) hydroSpiralDeleteOwn(&seg);
    if (s.release == ARMED) {
        for (EFF_WORK& h : s.head) hydroSpiralDeleteOwn(&h);
        for (DOTS*& d : s.cloud)
            if (DOTS* c = liveCloud(d)) deleteDrawList(&c->head);
    }
    fa->threat = FA_THREAT_NONE;
    fa->targetId = fa->attackId = -1;
    faReleaseOwn(own, kHydroSpiralSegments + kHeads);
}
