// Ikarumi's throw effect (row 109): two glowing hand effects ride on her
// throwing hand and fade in while she holds the victim; on the throw's cue they
// shoot forward along her forearm with a white streak and fade, while dark
// particles spray from her elbow every frame. It only draws.
//
// The hand effects are pool records with their own callback: each keeps its
// owner's record (a fighter record, which lasts) and not the slot, so one still
// fading after the program has ended never reads a slot handed out again.
#include <cmath>

#include "VXLlib/Mtxbymtx.h"
#include "effect/Effect.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "moves/common/moveFrame.h"
#include "moves/common/throwCue.h"
#include "player/anim/mtctrl.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "state/world.h"

namespace {

constexpr float kIkarumiThrowEffectDeg = 3.14159265f / 180.0f;
constexpr float kHandScale = 1.28f;
constexpr float kIkarumiThrowEffectRayOffset = -50.0f;
constexpr float kIkarumiThrowEffectReach = 750.0f;  // the streak's half length, and how far back it starts
constexpr float kFly = 200.0f;                      // a frame's flight along the forearm
constexpr int kFadeStep = 8;
constexpr int kAfter = 30;         // frames after the release before the program may end
constexpr uint16_t kFlying = THROW_CUE_SECOND;  // the cue the effect writes itself once released

// Owner words of the hand effects.
enum : int { W_OWNER = 0, W_OFFSET = 1, W_FADE = 2, W_RELEASED = 3 };

PL_DATA* ikarumiThrowEffectOwnerOf(const EFF_WORK* e) { return reinterpret_cast<PL_DATA*>(e->work[W_OWNER]); }

// Parts a (the hand) and a - 1 (the forearm) of her attack part.
int handPart(const PL_DATA* pl) {
    const int a = pl->attackPart;
    return a >= 1 && a < MT_PART_MAX ? a : 1;
}

EFF_WORK* makeHand(PL_DATA* pl, int row, float offset) {
    EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[row], pl->side & 1, 0);
    if (!e) return nullptr;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = kHandScale;
    e->flags &= ~EFF_TOWARD;
    e->rayOffset = kIkarumiThrowEffectRayOffset;
    e->alpha = 0;
    e->work[W_OWNER] = reinterpret_cast<uintptr_t>(pl);
    effSetWorkF(e, W_OFFSET, offset);
    effSetWorkF(e, W_FADE, 0.0f);
    effSetWorkF(e, W_RELEASED, 0.0f);
    e->func = handEffFunc;
    return e;
}

// One dark particle from the elbow, thrown out in a random direction within
// 30 degrees either side of 90 about the forearm's frame.
void sprayParticle(PL_DATA* pl, int a, const float* handMatrix) {
    EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[8], pl->side & 1, 0);  // EFA09
    if (!e) return;
    faPartPosition(pl, a - 1, e->pos);
    e->scaleX = e->scaleY = kHandScale;
    e->flags &= ~EFF_TOWARD;
    e->func = darkEffFunc;
    const float t = float(120 - ksRand() % 60) * kIkarumiThrowEffectDeg;
    const float y = float(ksRand() % 360) * kIkarumiThrowEffectDeg;
    const float x0 = std::cos(t), y0 = std::sin(t);
    const float v[4] = {x0 * std::cos(y), y0, -x0 * std::sin(y), 0.0f};
    float w[4];
    NgrMtxbyvect(w, handMatrix, v);
    for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, w[k]);
}

}  // namespace

void handEffFunc(EFF_WORK* e) {
    PL_DATA* pl = ikarumiThrowEffectOwnerOf(e);
    if (!pl) {
        deleteDrawList(&e->head);
        return;
    }
    const int a = handPart(pl);
    float hand[3], arm[3];
    faPartPosition(pl, a, hand);
    faPartPosition(pl, a - 1, arm);
    const float off = effWorkF(e, W_OFFSET);
    const float* m = pl->motion ? pl->motion->matrix[a - 1] : nullptr;
    for (int k = 0; k < 3; ++k) e->pos[k] = hand[k] + (m ? off * m[4 + k] : 0.0f);
    e->rot = float(vecAcchi2Kocchi(e->pos[0], e->pos[1], arm[0], arm[1])) * 360.0f / 4096.0f + 180.0f;
    if (effWorkF(e, W_RELEASED) != 0.0f) e->func = nullptr;  // the program moves it from now on
    if (effWorkF(e, W_FADE) == 0.0f) {
        const int top = off > 0.0f ? 191 : 127;
        e->alpha = int16_t(e->alpha + kFadeStep > top ? top : e->alpha + kFadeStep);
    } else {
        e->alpha = int16_t(e->alpha - kFadeStep);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

void darkEffFunc(EFF_WORK* e) {
    for (int k = 0; k < 3; ++k) e->pos[k] += effWorkF(e, 1 + k);
    e->alpha = int16_t(e->alpha - 16);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

void ikarumiThrowEffect(FA_DATA* fa) {
    if (!fa || !fa->owner) return;
    faSetUp(fa);
    PL_DATA* pl = fa->owner;
    // Kept as references: a hand that has faded away is gone for the program,
    // even when its pool record is made anew meanwhile.
    EFF_REF hand[2] = {makeHand(pl, 11, 0.5f), makeHand(pl, 15, -1.25f)};  // EFA12, EFA16
    float v[3] = {0.0f, 0.0f, 0.0f}, p[3] = {0.0f, 0.0f, 0.0f};
    float kept[16] = {};
    int a = handPart(pl);
    int k = 0;
    for (;;) {
        switch (fa->cue) {
        case THROW_CUE_START:
            if (pl->status & PL_ST_BEING_HIT) {
                // Hit before the release: the hands fade where they are.
                for (const EFF_REF& h : hand)
                    if (EFF_WORK* e = h.get()) effSetWorkF(e, W_FADE, 1.0f);
                return;
            }
            break;
        case THROW_CUE_FIRST: {
            a = handPart(pl);
            float h[3], b[3];
            faPartPosition(pl, a, h);
            faPartPosition(pl, a - 1, b);
            for (int c = 0; c < 3; ++c) v[c] = h[c] - b[c];
            const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            for (float& c : v) c = len > 0.0f ? c / len : 0.0f;
            for (int c = 0; c < 3; ++c) p[c] = h[c] - kIkarumiThrowEffectReach * v[c];
            if (pl->motion)
                for (int c = 0; c < 16; ++c) kept[c] = pl->motion->matrix[a][c];
            for (const EFF_REF& h : hand)
                if (EFF_WORK* e = h.get()) effSetWorkF(e, W_RELEASED, 1.0f);
            k = 0;
            fa->cue = kFlying;
            [[fallthrough]];
        }
        case kFlying: {
            const bool moving = !(timeSlow & 1);
            sprayParticle(pl, a, kept);
            for (EFF_REF& h : hand) {
                EFF_WORK* e = h.get();
                if (!e || !moving) continue;
                for (int c = 0; c < 3; ++c) e->pos[c] += kFly * v[c];
                e->scaleX += 0.05f;
                e->scaleY -= 0.05f;
                e->alpha = int16_t(e->alpha - kFadeStep);
                if (e->alpha <= 0) deleteDrawList(&e->head);
            }
            if (k > kAfter && !hand[0].get() && !hand[1].get()) return;
            if (moving)
                for (int c = 0; c < 3; ++c) p[c] += kFly * v[c];
            static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
            static constexpr uint8_t kClear[4] = {255, 255, 255, 0};
            for (float dir : {1.0f, -1.0f}) {
                float line[6];
                for (int c = 0; c < 3; ++c) {
                    line[c] = p[c];
                    line[3 + c] = p[c] + dir * kIkarumiThrowEffectReach * v[c];
                }
                setLine(line, kWhite, kClear);
            }
            if (moving) ++k;
            break;
        }
        default:
            break;
        }
        const bool flying = fa->cue == kFlying;
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (flying) fa->cue = kFlying;
    }
}
