// Lirel's crescent combination (rows 124 and 125): six blades leave her hand
// ten frames apart and fly on circles through the opponent, each circle turned
// about the line to him by a sixth of a turn more than the last (rollData). The
// parent (row 124) starts the blades; each blade (row 125, its index in the
// third private word) glows at the hand for 21 frames, then sweeps its circle
// of radius D x 0.707 (D the distance from the hand to the opponent) from the
// hand through him and beyond, its angle falling from 1536 to 0 in about D / 50
// frames, armed until its first hit or clash, and fades once past 0. Blade 5
// deals damage kind 16, the others 2. No action launches it yet; it never reads
// its cue.
//
// Unlike the common move frame: the blades are specials (class 3, never taken
// for a fighter by the hit check) and take their fighter from their slot; an
// opponent nearer than 50 counts as 50 away (the angular step stays finite); a
// flying blade's ribbon is drawn in every frame, time stop and held slow-motion
// frames included (it freezes itself there), so it does not flicker.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/airBlade.h"
#include "moves/lirel/lirelMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "state/world.h"

namespace {

constexpr int kCrescentCombinationBlades = 6;
constexpr int kEvery = 10;         // frames between two blades
constexpr int kWait = 20;          // a blade leaves once its counter has passed this
constexpr int kCrescentCombinationPoints = 10;
constexpr float kCrescentCombinationHalfBar = 96.0f;
constexpr float kCrescentCombinationBladeR = 100.0f;
constexpr float kMinDistance = 50.0f;
constexpr int kStartAngle = 1536;
constexpr int kCrescentCombinationFadeSteps = 8;
constexpr float kCrescentCombinationUnit = 0.087890625f;
constexpr float kCrescentCombinationDegToRad = 0.01745329f;
constexpr int kLastBlade = kCrescentCombinationBlades - 1;

// The turn of blade i's circle about the line to the opponent, in degrees.
constexpr float rollData[kCrescentCombinationBlades] = {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f};

}  // namespace

void crescentCombination(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->priv[1] = 0;
    int tried = 0;
    for (int counter = 0;; ++counter) {
        if (counter % kEvery == 0 && tried < kCrescentCombinationBlades) {
            float hand[3];
            faAttackPartPosition(pl, hand);
            if (FA_DATA* b = faStartChild(fa, MV_CRESCENT_COMBINATION2, pl->rotY, hand[0], hand[1])) {
                b->priv[2] = tried;
                b->posZ = 0.0f;
            }
            if (++tried == kCrescentCombinationBlades) fa->priv[1] = 2;
        }
        TSNextProcess(1);
        if (fa->priv[1] == 2 || (pl->status & PL_ST_BEING_HIT)) return;
    }
}

void crescentCombination2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const int i = std::clamp(int(fa->priv[2]), 0, kLastBlade);
    const int side = pl->side & 1;
    fa->rotX = pl->rotX;
    fa->rotY = pl->rotY;
    float P0[3];
    faAttackPartPosition(pl, P0);
    fa->atkKind = i == kLastBlade ? DAM_BLOW6 : DAM_FLINCH2;
    fa->priv[1] = 0;
    int counter = 0, fade = 0;
    bool armed = false;
    EFF_REF glow;
    if (EFF_WORK* g = effectSet(nullptr, &lirelEffectInfo[6], side, EFF_NO_SCALE)) {
        g->pos[0] = P0[0], g->pos[1] = P0[1], g->pos[2] = P0[2];
        g->scaleX = g->scaleY = 1.92f;
        glow = g;
    }
    fa->posX = P0[0], fa->posY = P0[1];

    float a = 0.0f, r = 0.0f, Mx = 0.0f, My = 0.0f, Mz = 0.0f;
    float cosPsi = 1.0f, sinPsi = 0.0f;
    const float cosRoll = std::cos(rollData[i] * kCrescentCombinationDegToRad),
                sinRoll = std::sin(rollData[i] * kCrescentCombinationDegToRad);
    int theta = kStartAngle, step = 0;
    int16_t cut = kCrescentCombinationPoints - 1;
    float railA[kCrescentCombinationPoints * 3] = {}, railB[kCrescentCombinationPoints * 3] = {};
    float A[3] = {}, B[3] = {};
    // A point of the circle's own plane (x toward the hand from the midpoint)
    // in the world.
    auto toWorld = [&](float x, float y, float* out) {
        const float ry = y * cosRoll, rz = y * sinRoll;
        out[0] = Mx + x * cosPsi - ry * sinPsi;
        out[1] = My + x * sinPsi + ry * cosPsi;
        out[2] = Mz + rz;
    };
    auto place = [&] {
        const float alpha = (180.0f - float(theta) * kCrescentCombinationUnit) * kCrescentCombinationDegToRad;
        const float c = std::cos(alpha), s = std::sin(alpha);
        float p[3];
        toWorld(r * c, r * s - a, p);
        fa->posX = p[0], fa->posY = p[1], fa->posZ = p[2];
        toWorld((r + kCrescentCombinationHalfBar) * c, (r + kCrescentCombinationHalfBar) * s - a, A);
        toWorld((r - kCrescentCombinationHalfBar) * c, (r - kCrescentCombinationHalfBar) * s - a, B);
    };

    while (fade < kCrescentCombinationFadeSteps) {
        if (timeStop) {
            if (fa->priv[1] == 1)
                airBladeSet(A, B, kCrescentCombinationPoints, kCrescentCombinationPoints, &cut,
                            airColor2[airColorRow(pl->costume)], railA, railB, fade, fade, noSpeed, side,
                            &lirelEffectInfo[2]);
            TSNextProcess(1);
            continue;
        }
        const bool running = faMovingFrame();
        if (running && fa->priv[1] == 0 && counter > kWait) {
            if (EFF_WORK* g = glow.get()) g->flags |= EFF_END_ANIM;
            const PL_DATA* opp = pl->opponent;
            const float ox = opp ? opp->posX : P0[0], oy = opp ? opp->posY : P0[1], oz = opp ? opp->posZ : P0[2];
            const float D = std::max(getDistance2D(P0[0], P0[1], ox, oy), kMinDistance);
            a = D / 2.0f;
            r = std::sqrt(a * a + a * a);
            const int dirE = opp ? vecAcchi2Kocchi(P0[0], P0[1], ox, oy) & 4095 : pl->rotY & 4095;
            const float psi = (360.0f - float(dirE) * kCrescentCombinationUnit) * kCrescentCombinationDegToRad;
            cosPsi = std::cos(psi), sinPsi = std::sin(psi);
            Mx = (P0[0] + ox) / 2.0f, My = (P0[1] + oy) / 2.0f, Mz = (P0[2] + oz) / 2.0f;
            theta = kStartAngle;
            step = int(float(kStartAngle) / (D / 50.0f));
            fa->radius = kCrescentCombinationBladeR;
            cut = kCrescentCombinationPoints - 1;
            place();
            airBladeInit(A, B, kCrescentCombinationPoints, railA, railB);
            armed = true;
            fa->priv[1] = 1;
        } else if (running && fa->priv[1] == 1) {
            theta -= step;
            if (theta < 0) {
                if (armed) faUnregister(fa);
                armed = false;
                if (counter % 3 != 0) fade = std::min(fade + 1, kCrescentCombinationFadeSteps);
            }
            place();
            if (cut >= 0) --cut;
        }
        if (fa->priv[1] == 1)
            airBladeSet(A, B, kCrescentCombinationPoints, kCrescentCombinationPoints, &cut,
                        airColor2[airColorRow(pl->costume)], railA, railB, fade, fade, noSpeed, side,
                        &lirelEffectInfo[2]);
        if (running) ++counter;
        if (armed) {
            faRegister2(fa, fa->radius, fa->radius, uint16_t(fa->rotY & 0xfff));
            TSNextProcess(1);
            const FA_READ met = faRead(fa);
            fa->status &= ~FA_ST_HIT;
            if (met.clash || met.strike) {
                armed = false;
                faUnregister(fa);
            }
        } else {
            TSNextProcess(1);
        }
    }
    faUnregister(fa);
}
