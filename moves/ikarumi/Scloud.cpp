// Ikarumi's shady cloud (row 93): one cloud per player (shadyCloudCtrlFlag). It
// waits at least four counted frames and for cue 1, gathers at her left hand
// (setCalcLHand) growing to 2.0 while she charges it, and on her release cue is
// thrown: it glides at 40 slowing by 2.4 a frame, then drifts after the
// opponent (0.4 a frame, at most 8) for 900 counted frames, pulsing, and fades
// by 5 a frame (9 in darkness). While within 200 x s of the opponent it sets
// shadyCloudTouchFlag (the fighter core then gives him no gauge and no
// charging) and, unless he holds a barrier or is in action 23, 25 or from 40
// up, drains 15 of his gauge every unslowed frame on even counts with a spark
// now and then; a gauge drained out or the round's end sends it to its fade.
// It registers no circles. Its two layers are records of its own, out of the
// lists before it returns; on the cloud disc (EFA12) they play the cloud's own
// pictures (effectOwnRun), not those the dash and the throws show.
//
// Before the release only a hit on her ends it (a waiting cloud at once, a
// charging one fading out at her hand); past its first four counted frames it
// waits for her cues whatever action she is in.
#include <cmath>

#include "effect/Effect.h"
#include "effect/ownRun.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/Haikei.h"
#include "state/world.h"

SHADY_CLOUD_WORK shadyCloudWork[2];

namespace {

constexpr int kScloudLayers = 2;
constexpr float kFactor[kScloudLayers] = {1.0f, 1.4f};
constexpr float kScloudSpriteUnit = 6.4f;
constexpr int kScloudHoming = 900;
constexpr float kGlide = 40.0f, kGlideDrop = 2.4f;
constexpr float kScloudPull = 0.4f, kDriftMax = 8.0f;
constexpr float kTouch = 200.0f;
constexpr int kScloudDrain = 15;
constexpr int kScloudSoundRelease = 40;  // own bank

bool scloudFrozen() { return timeStop || (timeSlow & 1); }

}  // namespace

void setCalcLHand(const PL_DATA* pl, EFF_WORK* e) {
    static constexpr float kAt[3] = {0.0f, 0.48f, -0.48f};
    const MT_DATA* mt = pl->motion;
    if (!mt) {
        e->pos[0] = pl->posX, e->pos[1] = pl->posY, e->pos[2] = pl->posZ;
        return;
    }
    const float* m = mt->matrix[8];
    for (int i = 0; i < 3; ++i) e->pos[i] = m[12 + i] + kAt[0] * m[i] + kAt[1] * m[4 + i] + kAt[2] * m[8 + i];
}

void loopAlphaEffect(EFF_WORK* e) {
    const FA_DATA* fa = faEffSlot(e, 0);
    int phase = int(e->work[2]);
    const int a = fa ? fa->priv[2] : 0;
    e->alpha = int16_t((0.6f - 0.4f * std::cos(float(phase) * 0.01745329f)) * float(a));
    if (++phase > 360) phase -= 360;
    e->work[2] = uintptr_t(phase);
}

void faHitEffect(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    const int32_t left = int32_t(uint32_t(e->work[4])) - 1;
    e->work[4] = uint32_t(left);
    if (left < 0) deleteDrawList(&e->head);
}

namespace {

// One shady cloud: its two layers, its size and its frame count; the side's
// work record says a cloud is out and touching.
struct ShadyCloud {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    SHADY_CLOUD_WORK& w;
    int counter = 0;
    float s = 0.1f;
    EFF_WORK layer[kScloudLayers] = {};
    EFF_WORK* own[kScloudLayers] = {&layer[0], &layer[1]};
    int checks = 0, mode = 0, pulse = 0;
    float glide = kGlide;

    ShadyCloud(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), side(p->side & 1), w(shadyCloudWork[p->side & 1]) {}
    ShadyCloud(const ShadyCloud&) = delete;
    ShadyCloud& operator=(const ShadyCloud&) = delete;

    // Her motion up to cue 1; false when she lost it first.
    bool awaitCue() {
        while (fa->cue == 0 || counter <= 3) {
            if (!scloudFrozen()) {
                if ((counter <= 3 && pl->action < ACT_SPECIAL1) || faOwnerHit(fa)) return false;
                ++counter;
            }
            TSNextProcess(1);
        }
        return true;
    }

    // The two layers, unseen at first, the outer one throbbing.
    void setUp() {
        w.shadyCloudCtrlFlag = 1;
        w.shadyCloudTouchFlag = 0;
        fa->priv[2] = 0;
        fa->priv[1] = 0;
        const EFFECT_INFO* kCharging[kScloudLayers] = {&ikarumiEffectInfo[1], &ikarumiEffectInfo[11]};
        for (int i = 0; i < kScloudLayers; ++i) {
            EFF_WORK& e = layer[i];
            if (!effectSet(&e, kCharging[i], side, EFF_NO_CULL)) continue;
            if (kCharging[i] == &ikarumiEffectInfo[11]) effectOwnRun(&e);  // the cloud's own pictures
            e.flags = (e.flags & ~EFF_TOWARD) | EFF_AWAY;
            e.alpha = 0;
            e.pos[0] = fa->posX, e.pos[1] = fa->posY, e.pos[2] = 0.0f;
            e.scaleX = e.scaleY = kFactor[i] * s * kScloudSpriteUnit;
            e.rot = 45.0f;
            const uint8_t c = i == 0 ? 0 : 255;
            for (auto& k : e.color) k[0] = k[1] = k[2] = c;
        }
        layer[1].rot += float(10 * ((ksRand() * 36) >> 15));
        faEffSlotSet(&layer[1], 0, fa);
        layer[1].work[2] = 0;
        layer[1].func = loopAlphaEffect;
    }

    void takeAlpha() {
        for (EFF_WORK& e : layer) e.alpha = int16_t(fa->priv[2]);
    }
    void finish() {
        faReleaseOwn(own, kScloudLayers);
        w.shadyCloudCtrlFlag = 0;
        w.shadyCloudTouchFlag = 0;
    }

    // Charging at her left hand through cues 1 and 2; false when she was hit
    // (the cloud has faded and ended).
    bool charge() {
        while (fa->cue == 1 || fa->cue == 2) {
            if (scloudFrozen()) {
                TSNextProcess(1);
                continue;
            }
            fa->priv[2] = fa->priv[2] + 16 > 255 ? 255 : fa->priv[2] + 16;
            takeAlpha();
            EFF_WORK hand{};
            setCalcLHand(pl, &hand);
            fa->posX = hand.pos[0], fa->posY = hand.pos[1], fa->posZ = hand.pos[2];
            for (int i = 0; i < kScloudLayers; ++i) {
                layer[i].pos[0] = fa->posX, layer[i].pos[1] = fa->posY, layer[i].pos[2] = fa->posZ + 0.1f * float(i);
                layer[i].scaleX = layer[i].scaleY = kFactor[i] * s * kScloudSpriteUnit;
            }
            if (s < 2.0f) s += 0.01f;
            ++counter;
            TSNextProcess(1);
            if (faOwnerHit(fa)) {
                while (fa->priv[1] > 0 || fa->priv[2] != 0) {
                    fa->priv[2] = fa->priv[2] - 4 < 0 ? 0 : fa->priv[2] - 4;
                    takeAlpha();
                    TSNextProcess(1);
                }
                finish();
                return false;
            }
        }
        return true;
    }

    void release() {
        for (EFF_WORK& e : layer)
            if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING)) {
                EffectChange(&e, &ikarumiEffectInfo[11], side);
                effectOwnRun(&e);
            }
        counter = 0;
        fa->priv[2] = 255;
        fa->posZ = 1.0f;
        plSound(pl, kScloudSoundRelease, 0);
    }

    // A moving frame of the released cloud: gliding out to a stop, then drawn
    // toward the opponent, throbbing, fading once its homing time is over.
    void drift(const PL_DATA* opp) {
        if (mode == 0) {
            faSetVelocity(fa, glide);
            glide -= kGlideDrop;
            if (glide <= 1.0f) {
                fa->velX = fa->velY = 0.0f;
                mode = 1;
            }
        } else {
            if (opp) {
                float dx, dy;
                faDirection(faDirectionTo(fa, opp->posX, opp->posY), &dx, &dy);
                fa->velX += kScloudPull * dx;
                fa->velY += kScloudPull * dy;
            }
            const float v = std::hypot(fa->velX, fa->velY);
            if (v > kDriftMax) {
                fa->velX *= kDriftMax / v;
                fa->velY *= kDriftMax / v;
            }
            if (++counter > kScloudHoming) {
                const int fade = darknessFlag ? 9 : 5;
                fa->priv[2] = fa->priv[2] - fade < 0 ? 0 : fa->priv[2] - fade;
            }
        }
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        for (int i = 0; i < kScloudLayers; ++i) {
            float size = kFactor[i] * s;
            if (mode == 1) {
                pulse = (pulse + 16) & 4095;
                float c, sn;
                faDirection(uint16_t(pulse), &c, &sn);
                size *= 0.9f + 0.1f * sn;
            }
            EFF_WORK& e = layer[i];
            e.scaleX = e.scaleY = size * kScloudSpriteUnit;
            e.alpha = int16_t(fa->priv[2]);
            e.pos[0] = fa->posX, e.pos[1] = fa->posY, e.pos[2] = fa->posZ + 30.0f + float(i);
        }
    }

    // Touching the opponent: drains his gauge on every other frame unless he
    // guards, charges, shoots or stands in a barrier.
    void drain(const PL_DATA* opp) {
        const float d = std::hypot(opp->posX - fa->posX, opp->posY - fa->posY);
        fa->radius = kTouch * s;
        if (kTouch * s > d) {
            w.shadyCloudTouchFlag = 1;
            PL_DATA* victim = pl->opponent;
            if (victim->action < ACT_SHOOT_S0 && victim->action != ACT_BGUARD && victim->action != ACT_HCHARGE &&
                !(victim->status & PL_ST_BARRIER) && !(counter & 1)) {
                if (checks % 3 == 0)
                    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[12], 2, 0)) {
                        e->pos[0] = victim->posX + float((ksRand() % 20 - 10) * 10);
                        e->pos[1] = victim->posY + float((ksRand() % 20 - 10) * 10);
                        e->pos[2] = victim->posZ + float((ksRand() % 20 - 10) * 10);
                        e->scaleX = e->scaleY = 1.28f;
                        e->flags &= ~EFF_TOWARD;
                    }
                if (!(timeSlow & 1)) {
                    victim->gauge = int16_t(victim->gauge - kScloudDrain);
                    if (victim->gauge < 0) {
                        victim->gauge = 0;
                        counter = kScloudHoming;
                    }
                }
            }
        } else {
            w.shadyCloudTouchFlag = 0;
        }
    }
};

}  // namespace

void shadyCloud(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    ShadyCloud c(fa, pl);
    if (c.w.shadyCloudCtrlFlag) return;
    faSetUp(fa, FA_CLS_SHOT);
    fa->rotY = uint16_t(pl->rotY & 0xfff);
    fa->posX = pl->posX, fa->posY = pl->posY, fa->posZ = 0.0f;
    if (!c.awaitCue()) return;
    c.setUp();
    if (!c.charge()) return;

    c.release();
    const PL_DATA* opp = pl->opponent;
    while (fa->priv[2] > 0) {
        if (!scloudFrozen()) c.drift(opp);
        if (timeStop || c.counter > kScloudHoming) {
            TSNextProcess(1);
            continue;
        }
        TSNextProcess(1);
        if (opp) c.drain(opp);
        c.s = c.s + 0.01f > 1.1f ? 1.1f : c.s + 0.01f;
        if (playFlag > 1) c.counter = kScloudHoming;
        ++c.checks;
    }
    c.finish();
}
