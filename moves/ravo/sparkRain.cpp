// The spark rain (row 4): small fire sparks thrown one by one from alternating
// hands, each flying straight for a short while at an angle off the thrower's
// facing that depends on its number, and the glow on the throwing hands while
// the volley lasts (process type 24). Ravo throws it; Ylvane's volley uses it
// with her own sparks and angles.
#include <cstdint>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsStart.h"
#include "state/world.h"

namespace {

constexpr float kSparkRainSpeed = 57.6f;   // 1.8 x 32 a moving frame
constexpr float kSparkRainRadius = 80.0f;  // target and attack circle
constexpr int kSparkRainFlight = 32;       // moving frames of flight
constexpr float kTrailDrag = 0.8f;         // the velocity kept each moving frame after the flight
constexpr int kSparkRainHistory = 6;
constexpr int kSprites = 3, kBursts = 3;
constexpr int kGlowGuard = 4;         // moving frames before the glow shows

// The direction of spark n off the thrower's facing (12-bit units): Ravo's and
// everyone else's.
constexpr int16_t kOffsetRavo[SPARK_RAIN_MAX] = {0, -113, 56, -227, 170, 0};
constexpr int16_t kOffsetOther[SPARK_RAIN_MAX] = {64, -128, 256, 0, -256, 128};
const uint8_t kBurstColour[kBursts][4] = {{192, 0, 0, 0}, {255, 192, 0, 0}, {255, 127, 0, 0}};
constexpr float kBurstShift[kBursts][2] = {{30, 0}, {-30, 0}, {0, 30}};

const EFFECT_INFO* sparkRow(const PL_DATA* pl) {
    return pl->fighter == FT_RAVO ? &ravoEffectInfo[1] : &ylvaneEffectInfo[0];
}

void attackPart(const PL_DATA* pl, float* p) { faPartPosition(pl, pl->attackPart, p); }

void sparkRainPartPos(const PL_DATA* pl, int part, float* p) { faPartPosition(pl, part, p); }

void sparkRainToEnd(EFF_WORK* e) {
    if (e && (e->flags & EFF_IN_USE)) effectToEndAnimation(e);
}

bool sparkRainInUse(const EFF_WORK* e) { return e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING); }

// The spark's dot bursts: forgotten once they report themselves empty (read
// every frame, before the drawing pass that removes them can free them).
struct Bursts {
    DOTS* d[kBursts] = {};
    void forgetEnded() {
        for (DOTS*& b : d)
            if (b && (b->state & PARTICLE_FINISHED)) b = nullptr;
    }
    bool any() const {
        for (DOTS* b : d)
            if (b) return true;
        return false;
    }
    // They move on frames where slow motion runs or skips, one frame off the spark.
    void move(float vx, float vy) {
        if (timeSlow != 0 && !(timeSlow & 1)) return;
        for (DOTS* b : d)
            if (b) {
                b->pos[0] += vx;
                b->pos[1] += vy;
            }
    }
    void stop() {
        for (DOTS* b : d)
            if (b) b->state |= PARTICLE_ONE_SHOT;
    }
};

// A yield that keeps the bursts' reading current, then the wait through a time stop.
void yieldFrame(Bursts& bursts) {
    TSNextProcess(1);
    bursts.forgetEnded();
    while (timeStop) {
        TSNextProcess(1);
        bursts.forgetEnded();
    }
}

}  // namespace

void sparkRain(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    const bool ravo = pl->fighter == FT_RAVO;

    // The spark's number, kept to the six the volley has directions for.
    int n = fa->cue;
    if (n >= SPARK_RAIN_MAX) n = SPARK_RAIN_MAX - 1;
    fa->cls = FA_CLS_SPECIAL;
    fa->threat = 1;
    float p[3];
    attackPart(pl, p);
    fa->posX = p[0];
    fa->posY = p[1];
    fa->posZ = p[2];
    fa->rotY = uint16_t((pl->rotY + (ravo ? kOffsetRavo[n] : kOffsetOther[n])) & 0xfff);
    faSetVelocity(fa, kSparkRainSpeed);
    fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->radius = kSparkRainRadius;
    fa->targetId = fa->attackId = -1;
    const float angle = float(fa->rotY) * 0.087890625f;

    EFF_WORK sprite[kSprites];
    std::memset(sprite, 0, sizeof sprite);
    EFF_WORK* own[kSprites] = {};
    for (int i = 0; i < kSprites; ++i) {
        if (!effectSet(&sprite[i], sparkRow(pl), side, 0)) continue;
        own[i] = &sprite[i];
        sprite[i].pos[0] = fa->posX;
        sprite[i].pos[1] = fa->posY;
        sprite[i].pos[2] = -30.0f;
        sprite[i].scaleX = sprite[i].scaleY = 6.4f * (0.3f - 0.05f * float(i));
        sprite[i].frame = uint16_t(2 * i);
        sprite[i].rot = angle + 90.0f;
    }
    Bursts bursts;
    const float rot[3] = {0.0f, 0.0f, 360.0f - angle};
    for (int i = 0; i < kBursts; ++i) {
        DOTS* d = setDots(sprite[2].pos, nullptr, 400.0f, 750.0f, rot, 15.0f, -30.0f, kBurstColour[i], 3);
        if (!d) continue;
        d->pos[0] += kBurstShift[i][0];
        d->pos[1] += kBurstShift[i][1];
        d->state |= PARTICLE_RISE;
        bursts.d[i] = d;
    }
    float hist[kSparkRainHistory][2];
    for (auto& h : hist) h[0] = fa->posX, h[1] = fa->posY;
    while (timeStop) {
        TSNextProcess(1);
        bursts.forgetEnded();
    }
    if (ravo)
        plSound(pl, 38);
    else if (pl->fighter == FT_YLVANE)
        plSound(pl, 37);

    auto shift = [&](float x, float y) {
        for (int i = kSparkRainHistory - 1; i > 0; --i) hist[i][0] = hist[i - 1][0], hist[i][1] = hist[i - 1][1];
        hist[0][0] = x;
        hist[0][1] = y;
    };

    // The flight: straight on, striking what it meets.
    for (int counter = 0; counter < kSparkRainFlight;) {
        shift(fa->posX, fa->posY);
        const bool moving = faMovingFrame();
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        sprite[0].pos[0] = fa->posX;
        sprite[0].pos[1] = fa->posY;
        if (moving) {
            if (counter > 1) sprite[1].pos[0] += fa->velX, sprite[1].pos[1] += fa->velY;
            if (counter > 3) sprite[2].pos[0] += fa->velX, sprite[2].pos[1] += fa->velY;
        }
        bursts.move(fa->velX, fa->velY);
        for (DOTS* b : bursts.d) {
            if (!b) continue;
            if (moving && counter > 10) b->color[3] = uint8_t(b->color[3] > 239 ? 255 : b->color[3] + 16);
            if (counter == 24) b->state |= PARTICLE_ONE_SHOT;
        }
        faRegister(fa, kSparkRainRadius);
        TSNextProcess(1);
        bursts.forgetEnded();
        const FA_READ r = faRead(fa);
        if (r.clash) {
            shotOutSel(fa);
            break;
        }
        if (r.strike) {
            if (r.strike == FA_MET_FIGHTER)
                damageFire(pl);
            else
                shotOutSel2(fa);
            break;
        }
        while (timeStop) {
            TSNextProcess(1);
            bursts.forgetEnded();
        }
        if (faMovingFrame()) ++counter;
    }

    // Dissolving: no more circles; the sprites end one after the other while
    // the spark slows, the bursts die out.
    faUnregister(fa);
    sparkRainToEnd(own[0]);
    float vx = fa->velX, vy = fa->velY;
    bursts.stop();
    for (int counter = 0; sparkRainInUse(own[0]) || sparkRainInUse(own[1]) || sparkRainInUse(own[2]) || bursts.any();) {
        if (counter == 4) sparkRainToEnd(own[1]);
        if (counter == 8) sparkRainToEnd(own[2]);
        shift(fa->posX, fa->posY);
        const bool moving = faMovingFrame();
        if (moving) {
            fa->velX *= kTrailDrag;
            fa->velY *= kTrailDrag;
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        sprite[0].pos[0] = fa->posX;
        sprite[0].pos[1] = fa->posY;
        sprite[1].pos[0] = hist[1][0];
        sprite[1].pos[1] = hist[1][1];
        sprite[2].pos[0] = hist[3][0];
        sprite[2].pos[1] = hist[3][1];
        bursts.move(vx, vy);
        if (moving) ++counter;
        yieldFrame(bursts);
    }
    faWaitUnlinked(own, kSprites);
}

// ---- the hand glow ------------------------------------------------------------

namespace {

PL_DATA* takeOwner() {
    return reinterpret_cast<PL_DATA*>(TSTakeArgument());
}

EFF_WORK* glowAt(const PL_DATA* pl, const EFFECT_INFO* row, float scale, const float* at) {
    EFF_WORK* e = effectSet(nullptr, row, pl->side & 1, 0);
    if (!e) return nullptr;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = e->scaleY = scale;
    e->flags &= ~EFF_TOWARD;
    e->rayOffset = -75.0f;
    e->work[4] = 1;  // glowing; 0 once sent to its end
    return e;
}

}  // namespace

void shootSparkRain(void*) {
    PL_DATA* pl = takeOwner();
    if (!pl) return;
    for (int frames = 0; frames < kGlowGuard;) {
        TSNextProcess(1);
        if (pl->action < ACT_SPECIAL1) return;
        if (faMovingFrame()) ++frames;
    }
    const bool ravo = pl->fighter == FT_RAVO;
    float at[3];
    attackPart(pl, at);
    EFF_WORK* glow[2] = {glowAt(pl, &ylvaneEffectInfo[4], 2.56f, at), nullptr};
    if (ravo && glow[0]) {
        // One glow on each of his hands.
        EffectChange(glow[0], &ravoEffectInfo[1], pl->side & 1);
        glow[0]->scaleX = glow[0]->scaleY = 1.92f;
        sparkRainPartPos(pl, 8, glow[0]->pos);
        sparkRainPartPos(pl, 11, at);
        glow[1] = glowAt(pl, &ravoEffectInfo[1], 1.92f, at);
    }
    for (;;) {
        if (!glow[0] && !glow[1]) return;
        for (EFF_WORK* g : glow)
            if (g && !sparkRainInUse(g)) return;
        if (pl->actionFrames >= SPARK_RAIN_MAX || pl->action < ACT_SPECIAL1 || (pl->status & PL_ST_BEING_HIT))
            for (EFF_WORK* g : glow)
                if (g && g->work[4] == 1) {
                    effectToEndAnimation(g);
                    g->work[4] = 0;
                }
        if (ravo) {
            if (glow[0]) sparkRainPartPos(pl, 8, glow[0]->pos);
            if (glow[1]) sparkRainPartPos(pl, 11, glow[1]->pos);
        } else if (glow[0]) {
            if (pl->actionFrames == 0) {
                attackPart(pl, glow[0]->pos);
            } else {
                float a[3], b[3];
                sparkRainPartPos(pl, 8, a);
                sparkRainPartPos(pl, 11, b);
                for (int i = 0; i < 3; ++i) glow[0]->pos[i] = (a[i] + b[i]) / 2.0f;
            }
        }
        TSNextProcess(1);
    }
}
