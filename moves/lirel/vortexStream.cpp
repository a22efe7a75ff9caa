// Lirel's vortex stream (row 96), her action 54: a column of ten wind rings
// grows from her hands along the way she faced at her key frame (cue 1, her
// facing in the first private word) and does not turn with her afterwards.
// The rings appear one by one, drawing in from 7.5 times their working width;
// once ring 2 has drawn in the column is armed: ring 2's circle, and those of
// rings 4, 6 and 8 as each has drawn in, strike (kind 84, no damage). A guard
// pauses it for 10 frames (it retracts a little and strikes no fighter); a
// catch strikes once, then pulls the opponent round the column's ring 7 for
// 60 frames and deals the final blow (the launcher's 300, kind 52). Leaves
// spiral into the column; a clash throws a spark back along it. The ending (cue
// 2 in its own slot, which lets her pose, action 60, go on) swells and fades the
// rings over 13 frames. An armed stream that catches nothing ends after 77
// frames.
//
// Unlike the common move frame: the rings and leaves reach their slot and their
// sprites through references, never pointers kept in words.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/lirelMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kVortexStreamRings = 10;
constexpr float kRingRadiusUnit = 51.2f;  // 256 x 0.8 / 4: EF611's frame width and divisor
constexpr float kRingHeightUnit = 44.8f;  // 256 x 0.7 / 4
constexpr float kVortexStreamUnit = 0.087890625f;
constexpr float kVortexStreamDegToRad = 0.01745329f;
constexpr int kVortexStreamHandA = 8, kVortexStreamHandB = 11;  // her two hands
constexpr int kSoundStream = 42;                                // own bank
constexpr int kCapture = 60;
constexpr int kGuardPause = 10;
constexpr int kLifeEnd = -80;
constexpr uint32_t kSpecialTarget[2] = {0x10, 0x20};
constexpr uint32_t kVortexStreamSpecialMask[2] = {0xa222a, 0x51115};
constexpr uint32_t kNoBody[2] = {0xa8028, 0x54014};
constexpr float kLeafIn = 25.0f;

bool vortexStreamSlowed() { return (timeSlow & 1) != 0; }

// A point of the column (x along the stream, y across, z up) in the world.
void columnPoint(const FA_DATA* fa, float x, float y, float z, float* out) {
    float c, s;
    faDirection(fa->rotY, &c, &s);
    out[0] = fa->posX + x * c - y * s;
    out[1] = fa->posY + x * s + y * c;
    out[2] = fa->posZ + z;
}

}  // namespace

namespace vortexFx {

// A leaf: owner word 0 its place along the column, 1 its signed distance from
// the axis, 2 its angle round it (degrees), 3 and 4 the stream's slot.
void leafEffFunc(EFF_WORK* e) {
    const FA_DATA* fa = faEffSlot(e, 3);
    if (!fa) {
        deleteDrawList(&e->head);
        return;
    }
    const float b = (180.0f - effWorkF(e, 2)) * kVortexStreamDegToRad;
    const float d = effWorkF(e, 1);
    columnPoint(fa, effWorkF(e, 0), std::sin(b) * d, std::cos(b) * d, e->pos);
    e->rot = float(ksRand() % 360);
    effSetWorkF(e, 1, d - kLeafIn);
    effSetWorkF(e, 2, effWorkF(e, 2) + 10.0f);
    if (e->age > 20 || d - kLeafIn < 50.0f) deleteDrawList(&e->head);
}

// The clash spark: drifts back along the stream by its owner words 1 and 2,
// widening, and fades after 10 frames.
void hitEffFunc(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->scaleX += 1.0f;
    e->scaleY += 0.225f;
    if (e->age > 10) {
        e->alpha = int16_t(e->alpha - 32);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

}  // namespace vortexFx

namespace {

// One vortex stream: a column of rings between her hands that grows toward
// the opponent, catches him and spins him, then widens and fades.
struct VortexStream {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int16_t power;
    float sizeBase = 0.5f, growth = 0.1f;
    EFF_REF ring[kVortexStreamRings];
    int count = 0;
    bool hitSwitch = false;
    int hitState = 0, cooldown = 0, life = -1;
    float capture[3] = {};
    double phase = 0.0;
    int expansion = kVortexStreamRings - 1;
    int ringAlpha = 256;
    float column = 0.0f;
    PL_DATA* const opp;

    VortexStream(FA_DATA* f, PL_DATA* p) : fa(f), pl(p), side(p->side & 1), power(f->power), opp(p->opponent) {}

    float nominal(int k) const { return 0.075f * float(k) + sizeBase; }
    static float width(const EFF_WORK* e) { return e->scaleX / 32.0f * 5.0f; }

    // The rings, hidden and flat, each at its own phase.
    void setUp() {
        for (int k = 0; k < kVortexStreamRings; ++k) {
            EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[10], side, EFF_DEPTH_CURVE | EFF_HIDDEN);
            if (!e) continue;
            e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
            e->scaleY = nominal(k) * 32.0f * 0.2f * 0.45f;
            e->scaleX = nominal(k) * 32.0f * 0.2f * 7.5f;
            e->frame = uint16_t(22 - 2 * (k % 12));
            effSetWorkF(e, 1, 0.0f);
            effSetWorkF(e, 2, float(180 - ksRand() % 360) * kVortexStreamDegToRad);
            ring[k] = e;
        }
    }

    void endAll() {
        for (EFF_REF& r : ring)
            if (EFF_WORK* e = r.get()) deleteDrawList(&e->head);
        faUnregister(fa);
        fa->power = power;
    }

    // The column from between her hands: each ring stacked on the last,
    // wobbling; armed, the third ring registers and the narrow even ones add
    // to it; the seventh marks where a captive is held.
    void placeColumn(bool slow, bool registering) {
        fa->rotY = uint16_t(fa->priv[0] & 4095);
        float a[3], b[3];
        faPartPosition(pl, kVortexStreamHandA, a);
        faPartPosition(pl, kVortexStreamHandB, b);
        fa->posX = (a[0] + b[0]) / 2.0f, fa->posY = (a[1] + b[1]) / 2.0f;
        column = 0.0f;
        fa->attackId = fa->targetId = -1;
        for (int k = 0; k < kVortexStreamRings; ++k) {
            EFF_WORK* e = ring[k].get();
            if (!e) continue;
            const float t = kRingHeightUnit * e->scaleY * effWorkF(e, 1);
            column += t;
            if (!slow) effSetWorkF(e, 2, effWorkF(e, 2) + 0.5235988f);
            const float y = std::cos(effWorkF(e, 2)) * float(2 * k + 50);
            columnPoint(fa, column, y, 0.0f, e->pos);
            column += t;
            e->rot = float(fa->rotY) * kVortexStreamUnit + 90.0f;
            e->alpha = int16_t(std::min(ringAlpha, 255));
            if (registering) {
                if (k == 2) {
                    const float r = kRingRadiusUnit * e->scaleX;
                    fa->attackId =
                        int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), e->pos[0], e->pos[1], r));
                    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, e->pos[0], e->pos[1], r));
                } else if ((k == 4 || k == 6 || k == 8) && width(e) <= 4.0f * nominal(k) && fa->attackId >= 0) {
                    const float r = kRingRadiusUnit * nominal(k) * 6.4f;
                    addAttack(uint16_t(fa->attackId), e->pos[0], e->pos[1], r);
                    addTarget(uint16_t(fa->targetId), e->pos[0], e->pos[1], r);
                }
            }
            if (k == 7 && !slow) {
                const float y7 = y + float(std::cos(phase)) * 5.0f * kRingRadiusUnit * e->scaleX;
                phase += 0.34906585;
                columnPoint(fa, column - t, y7, 0.0f, capture);
            }
        }
    }

    // Free, the rings grow out one by one; after a guard or a shot they sink back.
    void growRings(bool slow) {
        const bool free = (cooldown <= 0 && hitState == 0) || hitState < 0;
        if (!slow) {
            const bool odd = (ksRand() & 1) != 0;
            if (odd && free) count = std::min(count + 1, kVortexStreamRings);
        }
        for (int k = 0; k < count; ++k) {
            EFF_WORK* e = ring[k].get();
            if (!e) continue;
            if (free) {
                if (k == 0) growth = slow ? 0.0f : (growth == 0.0f ? 0.1f : std::min(growth * 9.99f, 0.1f));
                effSetWorkF(e, 1, std::min(effWorkF(e, 1) + growth, 1.0f));
                if (!slow && growth == 0.1f) e->scaleX += (nominal(k) - width(e)) * 1.5f;
                e->flags &= ~EFF_HIDDEN;
            } else {
                growth = 0.001f;
                if (!slow) {
                    const int m = std::max(cooldown, hitState);
                    effSetWorkF(e, 1, std::max(effWorkF(e, 1) - float(m) * 0.0007f, 0.0f));
                }
            }
        }
    }

    // A leaf whirled along the column, every other frame or so.
    void leaf() {
        EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[21], side, EFF_DEPTH_CURVE);
        if (!e) return;
        e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = 1.28f;
        e->flags &= ~EFF_TOWARD;
        e->func = vortexFx::leafEffFunc;
        faEffSlotSet(e, 3, fa);
        const float along = float(ksRand() % (int(column) + 1));
        effSetWorkF(e, 0, along);
        const int r = 0x3ff - (ksRand() & 0x7ff);
        const float mag = 0.1f * along + float(std::abs(r));
        effSetWorkF(e, 1, r > 0 ? mag : -mag);
        effSetWorkF(e, 2, float(ksRand() % 360));
    }

    // Cue 1: the stream runs; a captive is drawn to the column and spun,
    // then struck by the final blow (which starts the ending).
    void stream(bool slow, bool started) {
        if (started) {
            count = 1;
            plSound(pl, kSoundStream, 0);
        }
        growRings(slow);
        if (EFF_WORK* e = ring[2].get()) {
            if (width(e) > 1.1f * (0.075f * float(count) + sizeBase))
                life = -2;
            else
                hitSwitch = true;
        }
        if (hitState == 0) {
            fa->targetType = kSpecialTarget[side];
            fa->attackMask = kVortexStreamSpecialMask[side];
        } else if (!slow) {
            --hitState;
        }
        if (!slow && (ksRand() & 1)) leaf();
        if (life == 0) {
            // The final blow, and the ending at once.
            fa->cue = 2;
            fa->power = power;
            fa->atkKind = DAM_ROLL;
            fa->attackMask = kVortexStreamSpecialMask[side];
            if (opp) setAttack(fa, fa->attackMask, uint16_t(ksRand() & 0xfff), opp->posX, opp->posY, 100.0f);
        } else if (!slow) {
            --life;
            if (life >= 0 && opp) {
                opp->posX += (capture[0] - opp->posX) * 0.1f;
                opp->posY += (capture[1] - opp->posY) * 0.1f;
                opp->rotX = uint16_t((opp->rotX + 0x80) & 0xfff);
                opp->rotY = uint16_t((opp->rotY + 0x100) & 0xfff);
            }
        }
    }

    // Cue 2: the rings widen from the tip inward and fade; false once gone.
    bool widen(bool slow) {
        hitSwitch = false;
        if (!slow) {
            for (int k = expansion; k < count; ++k)
                if (EFF_WORK* e = ring[k].get()) e->scaleX += (10.0f * nominal(k) - width(e)) * 0.2f;
            const bool even = (ksRand() & 1) == 0;
            if (even && expansion != 0) --expansion;
            ringAlpha -= ringAlpha >> 2;
        }
        if (ringAlpha < 8) {
            endAll();
            return false;
        }
        return true;
    }

    // What the armed column met: a fighter hit is captured, one guarding
    // pauses it; a shot striking it leaves a splash and pauses it too.
    void readHit() {
        if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
            // The class field of a slot sits where a fighter record keeps its side.
            if (const auto* who = static_cast<const PL_DATA*>(h->target); who && who->side < 2) {
                if (who->status & PL_ST_BEING_HIT) {
                    life = kCapture;
                    hitState = -1;
                    sizeBase *= 1.5f;
                } else {
                    hitState = kGuardPause;
                }
                fa->attackMask = kNoBody[side];
            }
        }
        if (fa->status & FA_ST_HIT) {
            const DAMAGE_INFO* d = getDamInfo(fa->targetId);
            if (d && cooldown < 0) {
                if (EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[10], side, EFF_DEPTH_CURVE)) {
                    e->pos[0] = d->x, e->pos[1] = d->y, e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 3.2f;
                    e->rot = float(fa->rotY) * kVortexStreamUnit + 90.0f;
                    e->func = vortexFx::hitEffFunc;
                    float c, s;
                    faDirection(fa->rotY, &c, &s);
                    effSetWorkF(e, 1, -c * 30.0f);
                    effSetWorkF(e, 2, -s * 30.0f);
                    cooldown = kGuardPause;
                }
            }
            fa->status &= ~FA_ST_HIT;
        }
    }
};

}  // namespace

void vortexStream(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;
    fa->posZ = 0.0f;
    fa->velX = fa->velY = 0.0f;
    VortexStream v(fa, pl);
    fa->power = 0;
    v.setUp();
    int lastCue = 0;

    for (;;) {
        const bool slow = vortexStreamSlowed();
        const bool registering = v.hitSwitch;
        v.placeColumn(slow, registering);
        if (fa->cue == 1) v.stream(slow, lastCue != 1);
        if (fa->cue == 2 && !v.widen(slow)) return;

        lastCue = fa->cue;
        if (!slow) --v.cooldown;
        TSNextProcess(1);

        if (registering && v.hitSwitch) v.readHit();
        while (timeStop) TSNextProcess(1);
        if (v.life <= kLifeEnd || faOwnerHit(fa) || fa->cue == 2 || lastCue == 2) {
            fa->cue = 2;
            v.hitSwitch = false;
        }
    }
}
