// The burst end's hand of flame, its tails and the sprites it sheds
// (burstEndHand.h).
#include "moves/ravo/burstEndHand.h"

#include <cmath>
#include <cstring>

#include "effect/Draw.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "player/anim/facectrl.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/records.h"

namespace burstEndHand {

// Parts 3, 7 and 9 carry the large bend about x and parts 4, 8 and 10 the smaller one that the two
// grip poses add. fingerChase reads the rows by part index, so their order must match the hand's
// part table.
const FINGER_POSE emPartAngAppear = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {20, 0, 0}, {0, 0, 0}, {0, -20, 0},
    {0, 10, 0}, {20, 0, 0}, {0, 0, 0}, {20, 0, 0}, {0, 0, 0},
};
const FINGER_POSE emPartAngSwing = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-75, 0, 0}, {0, 0, 0}, {0, 0, 0},
    {0, 10, 0}, {-75, 0, 0}, {0, 0, 0}, {-75, 0, 0}, {0, 0, 0},
};
const FINGER_POSE emPartAngGripwait = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-80, 0, 0}, {-15, 0, 0}, {0, 0, 0},
    {0, 10, 0}, {-80, 0, 0}, {-15, 0, 0}, {-80, 0, 0}, {-15, 0, 0},
};
const FINGER_POSE emPartAngGrip = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-130, 0, 0}, {-40, 0, 0}, {0, 0, 0},
    {0, 24, 0}, {-110, 0, -24}, {-40, 0, 0}, {-110, 0, -48}, {-40, 0, 0},
};

const int8_t effRavoEMTarget[kTails] = {2, 6, 8};
const int8_t effRavoTarget[kTails] = {4, 14, 17};

// The rate is the share of the remaining gap closed per moving frame, so the grip's 1/32 spreads
// the pair more slowly than the other rows' 1/16.
const TAIL_ROW tailRow[5] = {
    {256, 6, {1.0f, 1.0f}, 1.0f / 16},  // appearing
    {256, 6, {1.0f, 1.0f}, 1.0f / 16},  // swing
    {256, 0, {1.0f, 1.0f}, 1.0f / 16},  // flying onto the victim
    {256, 0, {1.5f, 0.8f}, 1.0f / 32},  // grip
    {512, 6, {1.2f, 1.2f}, 1.0f / 16},  // drag
};

namespace {

// 360 / 4096: angles here count 4096 units to a turn. The 1365 per tail in pulseAngle is therefore
// about a third of a turn, which keeps the three tails from pulsing together.
constexpr float kUnit = 0.087890625f;
constexpr float kDeg = 0.01745328f;
constexpr float kScale = 6.4f;
// With a swing of 12 and a row offset of 0 or 6, tail alphas stay between 68 and 146, so the later
// masks with 0xff never wrap them.
constexpr int kTailBase[kTails] = {128, 80, 104};
constexpr float kTailPair[kTails][2] = {{0.05f, 0.05f}, {0.8f, 0.05f}, {0.8f, 0.05f}};
constexpr int kSparkFade = 16;  // frames a shed sprite lives before it fades

// A shed sprite keeps its velocity as floats in work slots 0..2 and its alpha step in slot 3; the
// two callbacks rely on this layout.
void setVelocity(EFF_WORK* e, const float* v) {
    for (int k = 0; k < 3; ++k) effSetWorkF(e, k, v[k]);
}
// The cast through int32_t brings the sign back: a step of -6 is stored as 0xFFFFFFFA and read as
// -6 again.
int alphaStep(const EFF_WORK* e) { return int(int32_t(uint32_t(e->work[3]))); }
void setAlphaStep(EFF_WORK* e, int step) { e->work[3] = uint32_t(int32_t(step)); }

// The pulse angle of tail i (radians) and its pulse.
float pulseAngle(int flamePhase, int i) { return (180.0f - float(flamePhase + 1365 * i) * kUnit) * kDeg; }

bool linked(const BE_HAND& h, int part) {
    const EM_ITEM* it = part >= 0 && part < kParts ? h.part[part] : nullptr;
    return it && (it->flags & EM_OWN_XYZ);
}

}  // namespace

bool partCentre(const BE_HAND& h, int part, float* out) {
    const EM_ITEM* it = part >= 0 && part < kParts ? h.part[part] : nullptr;
    // handSetUp zeroes the matrices, so a zero corner element means that no world matrix has been
    // computed yet. In that case out is left untouched.
    if (!it || it->worldMatrix[15] == 0.0f) return false;
    std::memcpy(out, it->pos, 3 * sizeof(float));
    return true;
}

// ---- the hand ----------------------------------------------------------------------------------

void handSetUp(BE_HAND& h, const PL_DATA* ravo) {
    std::memset(&h, 0, sizeof h);
    for (int p = 0; p < kParts; ++p) {
        EM_ITEM* it = EMBasicSet(ravo->effectModels, emPartTbl[p], EM_NO_SHADING);
        h.part[p] = it;
        if (!it) continue;
        std::memset(it->worldMatrix, 0, sizeof it->worldMatrix);
        std::memset(it->childMatrix, 0, sizeof it->childMatrix);
        std::memset(it->pos, 0, sizeof it->pos);
    }
    // A second loop, because a part can only be hung on its parent once the items have been
    // fetched.
    for (int p = 0; p < kParts; ++p) {
        for (int k = 0; k < 3; ++k) h.pos[p][k] = emPartOffset[p][k];
        // Nothing hangs below a missing root, arm or palm.
        const bool chain = (p < 1 || h.part[0]) && (p < 2 || h.part[1]) && (p < 3 || h.part[2]);
        EM_ITEM* it = h.part[p];
        if (!it || !chain) continue;
        if (p > 0) {
            EM_ITEM* parent = h.part[emPartParent[p]];
            if (!parent) continue;
            it->parent = parent;
        }
        // Parts 3 and up get their offset only here; beEmOperate rewrites the translation of parts
        // 0..2 alone.
        if (p >= 3) std::memcpy(it->trans, emPartOffset[p], sizeof it->trans);
        it->alpha = 0;
    }
    // Replaces the table offset the loop stored for part 0: the root stands at Ravo's own
    // position, turned a further 90 degrees about y.
    h.pos[0][0] = ravo->posX;
    h.pos[0][1] = ravo->posY;
    h.pos[0][2] = ravo->posZ;
    h.ang[0][0] = float(ravo->rotX) * kUnit;
    h.ang[0][1] = float(ravo->rotY) * kUnit + 90.0f;
    if (EM_ITEM* root = h.part[0])
        for (int k = 0; k < 3; ++k) {
            // The root starts at scale 0, and h.scale is 0 too from the memset, so beEmOperate
            // keeps it there until h.scale is raised.
            root->trans[k] = h.pos[0][k];
            root->rot[k] = h.ang[0][k];
            root->scale[k] = 0.0f;
        }
}

void handShow(BE_HAND& h) {
    for (int p = 0; p < kParts; ++p)
        if (h.part[p]) EMLinkPart(h.part[p], p < 2 ? EM_OWN_XYZ : EM_OWN_XYZ | EM_TRANSLUCENT);
}

void beEmOperate(BE_HAND& h, float r) {
    // Must come before the new placement: the kept centres belong to the previous pose, and
    // trailSpark measures a part's movement from them. On a still frame they stay as they were,
    // though the placement below still runs.
    if (r != 0.0f)
        for (int p = 0; p < kParts; ++p) h.centreKept[p] = partCentre(h, p, h.centre[p]);
    for (int p = 0; p < kParts; ++p) {
        EM_ITEM* it = h.part[p];
        if (!it) continue;
        if (p <= 2) std::memcpy(it->trans, h.pos[p], sizeof it->trans);
        std::memcpy(it->rot, h.ang[p], sizeof it->rot);
        if (p == 0) std::memcpy(it->scale, h.scale, sizeof it->scale);
        // Parts 0 and 1 get no alpha, matching handShow, which leaves them out of the translucent
        // pass.
        if (p >= 2) it->alpha = int16_t(h.alpha & 0xff);
    }
}

void beTexAnim(EM_DATA* set, int& counter, int& frame) {
    // The counter is only tested and reloaded here; the caller has to count it down. It starts at
    // 0 after handSetUp, so the first call acts at once.
    if (counter > 0) return;
    if (changeAnimTex(set, 0, frame)) {
        ++frame;
    } else {
        // Past the last image the animation restarts. frame is left at 0, not 1, so the next turn
        // applies image 0 once more.
        frame = 0;
        changeAnimTex(set, 0, 0);
    }
    counter = 4;
}

void fingerChase(BE_HAND& h, const FINGER_POSE& pose, int from, float k, float r) {
    // Closes the share k of the remaining gap, so the motion slows as it nears the pose: from 0
    // toward -80 with k = 0.25 the angle goes to -20, then -35.
    for (int p = from; p < kParts; ++p)
        for (int a = 0; a < 3; ++a) h.ang[p][a] += (pose[p][a] - h.ang[p][a]) * k * r;
}

void handFree(BE_HAND& h) {
    // Runs backward so that the root goes last. The cleared pointers make a second call harmless
    // and make partCentre return false.
    for (int p = kParts - 1; p >= 0; --p)
        if (h.part[p]) {
            EMFree(h.part[p]);
            h.part[p] = nullptr;
        }
}

// ---- the tails -----------------------------------------------------------------------------------

void tailSetUp(BE_TAILS& t, const PL_DATA* ravo) {
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    for (int i = 0; i < kTails; ++i) {
        faPartPosition(ravo, effRavoTarget[i], t.pos[i]);
        t.pair[i][0] = kTailPair[i][0];
        t.pair[i][1] = kTailPair[i][1];
        t.base[i] = kTailBase[i];
        // Delays of 4, 8 and 12 drop by 2 per moving frame and must go below 0, so the tails start
        // on the 3rd, 5th and 7th moving frame.
        t.delay[i] = 4 + 4 * i;
        // The sprite lives in the record inside t, so t must stay in place until tailsDelete has
        // run or the sprite has ended.
        EFF_WORK* e = effectSet(&t.rec[i], &ravoEffectInfo[1], ravo->side & 1, EFF_TOWARD);
        t.tail[i] = e;
        if (!e) continue;
        std::memcpy(e->pos, t.pos[i], sizeof e->pos);
        e->scaleX = t.pair[i][0] * kScale;
        e->scaleY = t.pair[i][1] * kScale;
        e->alpha = 0;
        e->frame = uint16_t(4 * i);
        e->offsetY = 32.0f;
        e->depthBias = 0.0075f;
    }
}

void appearingTails(BE_TAILS& t, const BE_HAND& h, const PL_DATA* ravo, int flamePhase, float r) {
    const TAIL_ROW& row = tailRow[0];
    for (int i = 0; i < kTails; ++i) {
        if (r != 0.0f) t.delay[i] -= 2;
        if (t.delay[i] >= 0) continue;
        const float a = pulseAngle(flamePhase, i);
        // The pulse goes only into the drawn scale and not into the stored pair, which would
        // otherwise disturb the chase toward the row's target. Cosine for x and sine for y put
        // width and height a quarter turn apart.
        const float pulse[2] = {1.0f + 0.1f * std::cos(a), 1.0f + 0.1f * std::sin(a)};
        for (int k = 0; k < 2; ++k) t.pair[i][k] += (row.target[k] - t.pair[i][k]) * row.rate * r;
        float c[3];
        if (linked(h, effRavoEMTarget[i]) && partCentre(h, effRavoEMTarget[i], c)) {
            // Glides only a 32nd of the way per moving frame, so the tail drifts from Ravo's body
            // to the hand instead of jumping.
            for (int k = 0; k < 3; ++k) t.pos[i][k] += (c[k] - t.pos[i][k]) / 32.0f * r;
        } else {
            faPartPosition(ravo, effRavoTarget[i], t.pos[i]);
        }
        t.alpha[i] = (t.base[i] + int(12.0f * std::cos(a)) + row.alphaOffset) & 0xff;
        if (EFF_WORK* e = t.tail[i]) {
            std::memcpy(e->pos, t.pos[i], sizeof e->pos);
            e->alpha = int16_t(t.alpha[i]);
            e->scaleX = t.pair[i][0] * pulse[0] * kScale;
            e->scaleY = t.pair[i][1] * pulse[1] * kScale;
        }
    }
}

void tailStep(BE_TAILS& t, const TAIL_ROW& row, int flamePhase, float r) {
    for (int i = 0; i < kTails; ++i) {
        // Only the stored values change here; beEffOperate copies them to the sprites, so it has
        // to follow in the same frame for them to show.
        for (int k = 0; k < 2; ++k) t.pair[i][k] += (row.target[k] - t.pair[i][k]) * row.rate * r;
        t.alpha[i] = (t.base[i] + int(12.0f * std::cos(pulseAngle(flamePhase, i))) + row.alphaOffset) & 0xff;
    }
}

void beEffOperate(BE_TAILS& t, int flamePhase, float amplitude, float r, const BE_HAND& h, const PL_DATA* ravo,
                  float d) {
    for (int i = 0; i < kTails; ++i) {
        EFF_WORK* e = t.tail[i];
        const float a = pulseAngle(flamePhase, i);
        const float pulse[2] = {1.0f + amplitude * std::cos(a), 1.0f + amplitude * std::sin(a)};
        float c[3];
        if (linked(h, effRavoEMTarget[i]) && partCentre(h, effRavoEMTarget[i], c)) {
            // Halves the distance to the part per moving frame, a much tighter follow than in
            // appearingTails.
            for (int k = 0; k < 3; ++k) t.pos[i][k] += (c[k] - t.pos[i][k]) * 0.5f * r;
        } else {
            faPartPosition(ravo, effRavoTarget[i], t.pos[i]);
        }
        // Tested only after the position update, so t.pos keeps tracking the hand even where the
        // sprite is gone.
        if (!e) continue;
        std::memcpy(e->pos, t.pos[i], sizeof e->pos);
        e->alpha = int16_t(t.alpha[i]);
        e->scaleX = t.pair[i][0] * pulse[0] * d * kScale;
        e->scaleY = t.pair[i][1] * pulse[1] * d * kScale;
        e->rot = t.rot[i];
    }
}

void beHandQuaqe(int& phase, float& amplitude, float r) {
    if (r == 0.0f) return;
    phase = (phase + 1024) & 0xffff;
    // Grows from 0 to 8 in 64 moving frames and stops exactly there, since 0.125 is exact in
    // binary.
    if (amplitude < 8.0f) amplitude += 0.125f;
}

void tailsDelete(BE_TAILS& t) {
    for (EFF_WORK*& e : t.tail) {
        // A tail turned into a burst may already have ended by itself, so the in-use flag is
        // checked before its record is unlinked. The loop variable is a reference, so the null
        // reaches t.tail.
        if (e && (e->flags & EFF_IN_USE)) deleteDrawList(&e->head);
        e = nullptr;
    }
}

// ---- the shed sprites -------------------------------------------------------------------------------

EFF_WORK* beSetTailEffect(const PL_DATA* ravo, const BE_HAND& h, int part) {
    float c[3];
    // Checked before effectSet, so no pool record is taken for a part that has no place yet.
    if (!partCentre(h, part, c)) return nullptr;
    EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[2], ravo->side & 1, EFF_AWAY);
    if (!e) return nullptr;
    std::memcpy(e->pos, c, sizeof e->pos);
    e->scaleX = e->scaleY = 3.52f;
    e->alpha = int16_t(176 - ksRand() % 16);
    for (auto& corner : e->color) corner[1] = corner[2] = 192;
    return e;
}

EFF_WORK* beSetTailEffect2(const PL_DATA* ravo, const BE_HAND& h, int part) {
    float c[3];
    if (!partCentre(h, part, c)) return nullptr;
    EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[4], ravo->side & 1, EFF_AWAY);
    if (!e) return nullptr;
    std::memcpy(e->pos, c, sizeof e->pos);
    e->scaleX = e->scaleY = 7.04f;
    e->alpha = int16_t(176 - ksRand() % 16);
    return e;
}

void trailSpark(const PL_DATA* ravo, const BE_HAND& h, int part, bool chip) {
    EFF_WORK* e = chip ? beSetTailEffect2(ravo, h, part) : beSetTailEffect(ravo, h, part);
    if (!e) return;
    float now[3], before[3];
    partCentre(h, part, now);
    // Without a kept centre the spark starts from the current one, which gives it zero velocity
    // rather than a leap from a stale point. The partCentre call above needs no check, as making
    // the sprite already required it to succeed.
    std::memcpy(before, h.centreKept[part] ? h.centre[part] : now, sizeof before);
    if (chip) e->rot = float(vecAcchi2Kocchi(now[0], now[1], before[0], before[1])) * kUnit;
    const float v[3] = {(now[0] - before[0]) * 0.2f, (now[1] - before[1]) * 0.2f, (now[2] - before[2]) * 0.2f};
    setVelocity(e, v);
    // From alpha 176 the fade lasts 29 steps down to 2, and the 30th deletes the sprite.
    setAlphaStep(e, -6);
    e->func = moveTailEffect;
}

void explosionSpark(const PL_DATA* ravo, const BE_HAND& h, int part, const float* velocity) {
    EFF_WORK* e = beSetTailEffect(ravo, h, part);
    if (!e) return;
    setVelocity(e, velocity);
    // Fades much faster than a trail spark: from 176 it reaches 0 in 8 steps and is deleted on the
    // 9th.
    setAlphaStep(e, -22);
    e->func = moveTailEffect2;
}

void moveTailEffectCore(EFF_WORK* e, int n) {
    for (int k = 0; k < 3; ++k) e->pos[k] += effWorkF(e, k);
    if (e->age < n) return;
    const int alpha = e->alpha + alphaStep(e);
    // Alpha 0 itself is still kept; only a step beyond 0..255 ends the sprite. The return keeps
    // the deleted record from being written.
    if (alpha < 0 || alpha > 255) {
        deleteDrawList(&e->head);
        return;
    }
    e->alpha = int16_t(alpha);
}

void moveTailEffect(EFF_WORK* e) { moveTailEffectCore(e, kSparkFade); }

void moveTailEffect2(EFF_WORK* e) {
    const float fall[3] = {0.0f, -16.0f, 0.0f};
    for (int k = 0; k < 3; ++k) {
        const float v = effWorkF(e, k);
        // Closes a 32nd of the gap to the fall velocity: from rest, y goes to -0.5, then about
        // -0.98, while x and z die away. The core then moves the sprite by the new velocity in the
        // same frame.
        effSetWorkF(e, k, v + (fall[k] - v) / 32.0f);
    }
    moveTailEffectCore(e, kSparkFade);
}

}  // namespace burstEndHand
