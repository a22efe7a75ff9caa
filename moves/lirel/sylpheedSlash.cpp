// Lirel's sylpheed slash (rows 126 and 127), her action 64: at the swing (cue
// 2) two wind blades start just behind her, one on each side, and sweep forward
// round her in wide mirrored curves that close in front of her, striking
// whatever they cross during their first 24 frames, then fading over 8. The
// parent (row 126) only waits for the swing and starts the two blades (row 127,
// the side j in the first private word).
//
// A blade turns at the full rate (192 a frame) while its turn budget of 2560
// lasts (14 frames), then by three quarters of its last turn each frame: about
// 285 degrees in all. A hit, a clash or an owner hit in its first 10 frames
// ends its armed time at once.
//
// Unlike the common move frame: the parent's first private word is 0 while it
// waits and 2 once done; before the swing it ends without blades when she is
// hit, or drops below action 40 in its first four moving frames.
#include <algorithm>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/airBlade.h"
#include "moves/lirel/lirelMoves.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kSoundSwing = 37;  // own bank
constexpr int kEarlyFrames = 4;  // the parent's frames in which a fall out of the specials ends it

constexpr int kSylpheedSlashPoints = 9;
constexpr float kSylpheedSlashStartSpeed = 50.0f;
constexpr float kSylpheedSlashSpeedStep = 5.0f;
constexpr float kSylpheedSlashSpeedMax = 110.0f;
constexpr int kTurnBudget = 2560;
constexpr int kFullTurn = 192;
constexpr float kSylpheedSlashBehind = 100.0f;
constexpr float kSylpheedSlashHalfBar = 192.0f;
constexpr float kSylpheedSlashTip = 160.0f;
constexpr float kSylpheedSlashBladeR = 100.0f;
constexpr int kSylpheedSlashArmed = 24;  // counter of the last armed frame
constexpr int kEarlyHit = 10;            // an owner hit before this counter cancels the blades
constexpr int kSylpheedSlashFadeSteps = 8;
constexpr float kSylpheedSlashUnit = 0.087890625f;

// Where a blade starts (seen from Lirel), its first heading added to that, and
// its turn a frame, by side j.
constexpr int16_t directionOffset[2] = {1536, 2560};
constexpr int16_t directionStart[2] = {1600, 2496};
constexpr int16_t directionMove[2] = {192, -192};

}  // namespace

void sylpheedSlash(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->priv[1] = 0;
    int lastCue = -1;
    int counter = 0;
    while (fa->priv[1] != 2) {
        if (!timeStop && faMovingFrame()) {
            if (fa->cue != lastCue && fa->cue == 2) {
                plSound(pl, kSoundSwing, 0);
                fa->priv[1] = 2;
                float hand[3];
                faAttackPartPosition(pl, hand);
                for (int j = 0; j < 2; ++j)
                    if (FA_DATA* b = faStartChild(fa, MV_SYLPHEED_SLASH2, pl->rotY, hand[0], hand[1])) {
                        b->priv[0] = j;
                        b->posZ = 0.0f;
                    }
            }
            if (fa->priv[1] == 0 && counter < kEarlyFrames && pl->action < ACT_SHOOT_S0) fa->priv[1] = 2;
            lastCue = fa->cue;
            ++counter;
        }
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) fa->priv[1] = 2;
    }
}

void sylpheedSlash2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const int side = pl->side & 1;
    const int j = fa->priv[0] & 1;
    float speed = kSylpheedSlashStartSpeed;
    int budget = kTurnBudget;
    int fade = 0;
    bool armed = true;
    int counter = 0;

    float dx, dy;
    fa->rotY = uint16_t((pl->rotY + directionOffset[j]) & 4095);
    faDirection(fa->rotY, &dx, &dy);
    fa->posX = pl->posX + kSylpheedSlashBehind * dx;
    fa->posY = pl->posY + kSylpheedSlashBehind * dy;
    fa->posZ = 0.0f;
    fa->rotY = uint16_t((fa->rotY + directionStart[j]) & 4095);
    fa->threat = FA_THREAT_CLOSE;

    float A[3], B[3], tip[3];
    auto bar = [&](float z) {
        float ax, ay, hx, hy;
        faDirection(uint16_t((fa->rotY + 1024) & 4095), &ax, &ay);
        faDirection(fa->rotY, &hx, &hy);
        A[0] = fa->posX + kSylpheedSlashHalfBar * ax, A[1] = fa->posY + kSylpheedSlashHalfBar * ay, A[2] = z;
        B[0] = fa->posX - kSylpheedSlashHalfBar * ax, B[1] = fa->posY - kSylpheedSlashHalfBar * ay, B[2] = z;
        tip[0] = fa->posX + kSylpheedSlashTip * hx, tip[1] = fa->posY + kSylpheedSlashTip * hy, tip[2] = z;
    };
    bar(float(j * 5));

    EFF_WORK sprite{};
    EFF_WORK* own[] = {&sprite};
    if (effectSet(&sprite, &lirelEffectInfo[0], side, EFF_DEPTH_CURVE | EFF_TOWARD)) {
        sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY, sprite.pos[2] = -1.0f;
        sprite.scaleX = sprite.scaleY = 3.2f;
        sprite.offsetX = 18.0f;
        sprite.rot = float(fa->rotY) * kSylpheedSlashUnit;
        sprite.alpha = 255;
    }
    float railA[kSylpheedSlashPoints * 3], railB[kSylpheedSlashPoints * 3];
    airBladeInit(A, B, kSylpheedSlashPoints, railA, railB);
    int16_t cut = kSylpheedSlashPoints - 1;
    int turn = directionMove[j];

    auto draw = [&] {
        const int row = airColorRow(pl->costume);
        // Blade 1 is bright on rail A, blade 0 (its mirror image) on rail B.
        airBladeSet(A, B, kSylpheedSlashPoints, kSylpheedSlashPoints, &cut, airColor2[row], railA, railB, j ? fade : 8,
                    j ? 8 : fade, noSpeed, -1, nullptr);
        airBladeHead(A, B, tip, 256 >> fade, j ? airColor4[row] : airColor4A[row]);
        sprite.rot = float(fa->rotY) * kSylpheedSlashUnit;
        sprite.pos[0] = fa->posX, sprite.pos[1] = fa->posY, sprite.pos[2] = A[2] - 1.0f;
        sprite.alpha = int16_t(std::min(255, 256 >> fade));
    };

    while (fade < kSylpheedSlashFadeSteps) {
        if (timeStop) {
            draw();
            TSNextProcess(1);
            continue;
        }
        if (faMovingFrame()) {
            if (budget > 0)
                budget -= kFullTurn;
            else
                turn = turn * 3 / 4;
            fa->rotY = uint16_t((fa->rotY + turn) & 4095);
            speed = std::min(speed + kSylpheedSlashSpeedStep, kSylpheedSlashSpeedMax);
            faSetVelocity(fa, speed);
            fa->posX += fa->velX, fa->posY += fa->velY;
            bar(float(j * 40));
            if (cut >= 0) --cut;
            ++counter;
        }
        draw();
        if (armed) {
            fa->radius = kSylpheedSlashBladeR;
            faRegister2(fa, kSylpheedSlashBladeR, kSylpheedSlashBladeR, uint16_t(fa->rotY & 0xfff));
            TSNextProcess(1);
            const int met = faStandardRead(fa, nullptr, FA_GUARD_SILENT);
            if (met == FA_MET_FIGHTER || met == FA_MET_GUARD) crescentHitEffect(fa);
            if (met != FA_MET_NOTHING) {
                armed = false;
                faUnregister(fa);
                fa->threat = FA_THREAT_CLOSE;
                counter = kSylpheedSlashArmed;
            }
        } else {
            TSNextProcess(1);
        }
        if ((pl->status & PL_ST_BEING_HIT) && counter < kEarlyHit) counter = kSylpheedSlashArmed;
        if (counter > kSylpheedSlashArmed) {
            ++fade;
        } else if (counter == kSylpheedSlashArmed && armed) {
            armed = false;
            faUnregister(fa);
            fa->threat = FA_THREAT_CLOSE;
        }
    }
    faUnregister(fa);
    fa->threat = FA_THREAT_NONE;
    faReleaseOwn(own, 1);
}
