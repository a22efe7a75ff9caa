// Lirel's air slasher (row 23): a charged straight blade thrown from her weak
// shot (action 40). Sparks spiral into her hand while she charges; on a cue
// other than 0 the glow becomes the blade, which flies straight along her
// facing at 80 a frame, a nine-point ribbon behind it, striking for its first 25
// frames of flight or until its first contact, then fading over eight steps,
// one every third frame. No action of hers launches it yet: a launcher keeps
// her in action 40 and writes the cue at the release.
//
// The slot's first private word counts the live sparks (their callback lowers
// it).
//
// Unlike the common move frame: the waiting guard holds while she stays in
// action 40 (the special actions' rule does not apply), and so does the charge
// until the release; the spark bearing base starts at her facing; the head
// triangle is drawn for one frame (polygon flags 6, as every other blade head),
// so that it does not pile up through a time stop; the wait for the last spark
// of a lost charge is bounded.
#include <algorithm>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/lirel/airBlade.h"
#include "moves/lirel/lirelMoves.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kAirSlasherPoints = 9;
constexpr float kAirSlasherSpeed = 80.0f;
constexpr float kAirSlasherHalfBar = 128.0f;
constexpr float kAirSlasherTip = 105.6f;
constexpr float kAirSlasherBladeR = 100.0f;
constexpr int kAirSlasherArmed = 25;  // frames of flight that strike
constexpr int kAirSlasherFadeSteps = 8;
constexpr int kAirSlasherSoundBlade = 37;  // own bank
constexpr int kSparkWait = 16;             // the longest wait for the last spark
constexpr float kAirSlasherUnit = 0.087890625f;

}  // namespace

void airSlasher(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 4, ACT_SHOOT_S0)) return;
    const int side = pl->side & 1;

    EFF_WORK sprite{};
    EFF_WORK* own[] = {&sprite};
    float hand[3];
    faAttackPartPosition(pl, hand);
    if (effectSet(&sprite, &lirelEffectInfo[6], side, 0)) {
        sprite.pos[0] = hand[0], sprite.pos[1] = hand[1], sprite.pos[2] = 0.0f;
        sprite.scaleX = sprite.scaleY = 1.28f;
    }
    fa->priv[0] = 0;
    int counter = 0;
    int sparkBase = pl->rotY & 4095;
    auto startSparks = [&] { fa->priv[0] += airWindUpSparks(fa, side, sparkBase); };

    // The charge.
    while (fa->cue == 0) {
        if (!faMovingFrame()) {  // a frozen frame only yields
            TSNextProcess(1);
            continue;
        }
        faAttackPartPosition(pl, hand);
        fa->posX = hand[0], fa->posY = hand[1], fa->posZ = hand[2];
        if (counter == 0 || counter == 3 || counter == 6 || counter == 9) startSparks();
        sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY, sprite.pos[2] = 0.0f;
        sprite.flags = (sprite.flags | EFF_TOWARD) & ~EFF_AWAY;
        sprite.rot = float(pl->rotY) * kAirSlasherUnit;
        ++counter;
        TSNextProcess(1);
        // Hit, or out of action 40 before the release: the glow goes, and the
        // move ends once the sparks have.
        if (!faHandGuard(fa, ACT_SHOOT_S0)) {
            faReleaseOwn(own, 1);
            for (int i = 0; i < kSparkWait && fa->priv[0] > 0; ++i) TSNextProcess(1);
            return;
        }
    }

    // The release: the glow becomes the blade.
    fa->rotY = pl->rotY & 4095;
    faSetVelocity(fa, kAirSlasherSpeed);
    faAttackPartPosition(pl, hand);
    fa->posX = hand[0], fa->posY = hand[1];
    int16_t cut = kAirSlasherPoints - 1;
    int fade = 0;
    float P[2];
    faDirection(uint16_t((fa->rotY + 1024) & 4095), &P[0], &P[1]);
    P[0] *= kAirSlasherHalfBar, P[1] *= kAirSlasherHalfBar;
    float A[3] = {fa->posX + P[0], fa->posY + P[1], 0.0f}, B[3] = {fa->posX - P[0], fa->posY - P[1], 0.0f};
    float tip[3] = {fa->posX, fa->posY, 0.0f};
    float railA[kAirSlasherPoints * 3], railB[kAirSlasherPoints * 3];
    airBladeInit(A, B, kAirSlasherPoints, railA, railB);
    if (sprite.flags & EFF_IN_USE) {
        EffectChange(&sprite, &lirelEffectInfo[0], side);
        sprite.rot = float(pl->rotY) * kAirSlasherUnit;
        sprite.scaleX = sprite.scaleY = 1.92f;
        sprite.offsetX = 18.0f;
        sprite.flags |= EFF_DEPTH_CURVE;
    }
    fa->threat = FA_THREAT_SHOT;
    plSound(pl, kAirSlasherSoundBlade, 0);
    counter = 0;
    bool stopped = false;

    while (fade < kAirSlasherFadeSteps) {
        const bool running = faMovingFrame();
        const bool wasStopped = stopped;
        bool registered = false;
        if (running) {
            if (++counter > kAirSlasherArmed && !stopped) {
                stopped = true;
                faUnregister(fa);
                fa->threat = FA_THREAT_SHOT;
            }
            fa->posX += fa->velX, fa->posY += fa->velY;
            sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY, sprite.pos[2] = 0.0f;
            sprite.alpha = int16_t(std::min(255, 256 >> fade));
            A[0] = fa->posX + P[0], A[1] = fa->posY + P[1];
            B[0] = fa->posX - P[0], B[1] = fa->posY - P[1];
            float hx, hy;
            faDirection(fa->rotY, &hx, &hy);
            tip[0] = fa->posX + kAirSlasherTip * hx, tip[1] = fa->posY + kAirSlasherTip * hy;
            if (cut >= 0) --cut;
            if (!stopped) {
                fa->radius = kAirSlasherBladeR;
                faRegister2(fa, kAirSlasherBladeR, kAirSlasherBladeR, uint16_t(fa->rotY & 0xfff));
                registered = true;
            }
        }
        const int row = airColorRow(pl->costume);
        airBladeSet(A, B, kAirSlasherPoints, kAirSlasherPoints, &cut, airColor2[row], railA, railB, fade, fade, noSpeed,
                    -1, nullptr);
        airBladeHead(A, B, tip, 256 >> fade, airColor3[row]);
        TSNextProcess(1);
        if (registered && !stopped) {
            const int met = faStandardRead(fa, nullptr, FA_GUARD_SILENT);
            if (met == FA_MET_FIGHTER || met == FA_MET_GUARD) crescentHitEffect(fa);
            if (met != FA_MET_NOTHING) {
                stopped = true;
                faUnregister(fa);
                fa->threat = FA_THREAT_SHOT;
            }
        }
        if (wasStopped && running && counter % 3 == 0) {
            fa->threat = FA_THREAT_NONE;
            ++fade;
        }
    }
    faUnregister(fa);
    fa->threat = FA_THREAT_NONE;
    faReleaseOwn(own, 1);
}
