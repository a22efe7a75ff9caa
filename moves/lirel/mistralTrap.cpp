// Lirel's mistral trap (row 5), her action 52: a ball of wind gathers in her
// hand, is thrown on cue 1 at 32 a frame, slows by 1 a frame to 10 (22
// frames, 473 units), then hangs for up to 300 frames, wobbling and drifting
// another 55. An opponent it catches in flight or hanging takes no damage
// (power 0) but falls into the caught reaction of its damage kind (42, 43 from
// behind); the ball stays on him until that reaction ends. A guard ends it
// silently, any shot but Ikarumi's shady cloud (row 93) erases it, and the
// shady cloud lets it pass.
//
// Unlike the common move frame: in the hand, the owner leaving the special
// actions in its first four frames takes the ball away unseen, and a hit on her
// ends it through its end animation; the wait for that animation is bounded.
#include <algorithm>
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/lirel/lirelMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kMistralTrapStartSpeed = 32.0f;
constexpr float kHangSpeed = 10.0f;
constexpr float kBallR = 144.0f;
constexpr int kMistralTrapHang = 300;
constexpr int kShownAfter = 3;              // the ball shows once its counter is above this
constexpr int kMistralTrapSoundThrow = 41;  // own bank
constexpr int kMistralTrapEndWait = 120;    // the longest wait for the end animation
constexpr float kMistralTrapDegToRad = 0.01745329f;

bool mistralTrapSlowed() { return (timeSlow & 1) != 0; }

// Waits out a time stop.
void waitTimeStop() {
    while (timeStop) TSNextProcess(1);
}

enum : int { GOES_ON = 0, CATCHES = 1, ENDS = 2 };

// What the last registration met: a fighter being hit is caught; a guard ends
// the ball silently; a shot (other than the shady cloud) erases it.
int readTrap(FA_DATA* fa) {
    if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
        // The class field of a slot sits where a fighter record keeps its side.
        if (const auto* who = static_cast<const PL_DATA*>(h->target); who && who->side < 2)
            return (who->status & PL_ST_BEING_HIT) ? CATCHES : ENDS;
        if (const auto* slot = static_cast<const FA_DATA*>(h->target); slot && slot->move != MV_SHADY_CLOUD) {
            shotOutSel(fa);
            return ENDS;
        }
    }
    if ((fa->status & FA_ST_HIT) && getDamInfo(fa->targetId)) {
        const FA_DATA* by = faStriker(fa);
        if (by && by->move == MV_SHADY_CLOUD) return GOES_ON;
        shotOutSel(fa);
        return ENDS;
    }
    return GOES_ON;
}

}  // namespace

void toMaxScale(EFF_WORK* e) {
    const float grow = effWorkF(e, 2);
    e->scaleX += grow;
    e->scaleY += grow;
    if (e->scaleX * 5.0f / 32.0f > effWorkF(e, 1)) e->func = nullptr;
}

void mistralTrap(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    EFF_WORK ball{};
    EFF_WORK* own[] = {&ball};
    float hand[3];
    faAttackPartPosition(pl, hand);
    if (effectSet(&ball, &lirelEffectInfo[15], side, 0)) {
        ball.pos[0] = hand[0], ball.pos[1] = hand[1], ball.pos[2] = hand[2];
        ball.scaleX = ball.scaleY = 0.64f;
        ball.flags = (ball.flags & ~EFF_TOWARD) | EFF_HIDDEN;
        ball.rayOffset = -50.0f;
        ball.func = toMaxScale;
        effSetWorkF(&ball, 1, 0.5f);
        effSetWorkF(&ball, 2, 0.05f);
    }
    faSetUp(fa);
    int counter = 0;
    float v = kMistralTrapStartSpeed;
    PL_DATA* const caught = pl->opponent;

    auto ending = [&] {
        faUnregister(fa);
        fa->threat = FA_THREAT_NONE;
        if (ball.flags & EFF_IN_USE) {
            ball.flags |= EFF_END_ANIM;
            for (int i = 0; i < kMistralTrapEndWait && (ball.flags & EFF_IN_USE); ++i) TSNextProcess(1);
        }
        faReleaseOwn(own, 1);
    };
    auto follow = [&] {
        ball.pos[0] = fa->posX, ball.pos[1] = fa->posY;
        ball.pos[2] -= ball.pos[2] / 10.0f;
    };
    auto registerBall = [&] {
        uint16_t dir = fa->rotY;
        if (caught) dir = faDirectionTo(fa, caught->posX, caught->posY);
        fa->radius = kBallR;
        faRegister2(fa, kBallR, kBallR, uint16_t(dir & 0xfff));
    };
    auto hold = [&] {
        faUnregister(fa);
        while (caught && (caught->damKind == DAM_MISTRAL || caught->damKind == DAM_MISTRAL_BACK)) {
            if (!mistralTrapSlowed()) {
                fa->posX += (caught->posX - fa->posX) / 4.0f;
                fa->posY += (caught->posY - fa->posY) / 4.0f;
            }
            ball.pos[0] = fa->posX, ball.pos[1] = fa->posY;
            TSNextProcess(1);
            waitTimeStop();
        }
        ending();
    };

    // A flying frame's end: the ball followed, the yield and what it met;
    // false once that ended the flight (a catch held, or the ending).
    auto flies = [&] {
        follow();
        TSNextProcess(1);
        const int met = readTrap(fa);
        if (met == CATCHES) {
            hold();
            return false;
        }
        if (met == ENDS) {
            ending();
            return false;
        }
        waitTimeStop();
        return true;
    };

    // In the hand.
    while (fa->cue == 0) {
        if (counter > kShownAfter) {
            ball.flags &= ~EFF_HIDDEN;
            faAttackPartPosition(pl, hand);
            ball.pos[0] = hand[0], ball.pos[1] = hand[1], ball.pos[2] = hand[2];
        } else if (pl->action < ACT_SPECIAL1) {
            faReleaseOwn(own, 1);
            return;
        }
        faYield();
        ++counter;
        if (fa->cue == 0 && faOwnerHit(fa)) {
            ending();
            return;
        }
    }

    // The throw.
    fa->threat = FA_THREAT_SHOT;
    faAttackPartPosition(pl, hand);
    fa->posX = hand[0], fa->posY = hand[1], fa->posZ = 0.0f;
    fa->rotY = pl->rotY & 4095;
    faSetVelocity(fa, v);
    plSound(pl, kMistralTrapSoundThrow, 0);
    counter = 0;
    while (v > kHangSpeed) {
        registerBall();
        if (!mistralTrapSlowed()) {
            fa->posX += fa->velX, fa->posY += fa->velY;
            v -= 1.0f;
        }
        faSetVelocity(fa, v);
        if (!flies()) return;
    }

    // Hanging.
    fa->threat = FA_THREAT_OBJECT;
    const float sign = (ksRand() & 1) ? 1.0f : -1.0f;
    counter = 0;
    while (counter < kMistralTrapHang && playFlag == 1) {
        registerBall();
        fa->posX += std::sin(sign * float(counter) * kMistralTrapDegToRad) * 5.0f;
        fa->posY += std::cos(float(counter) * 1.5f * kMistralTrapDegToRad) * float(ksRand() % 5);
        if (v != 0.0f && !mistralTrapSlowed()) {
            fa->posX += fa->velX, fa->posY += fa->velY;
            v = std::max(v - 1.0f, 0.0f);
            faSetVelocity(fa, v);
        }
        if (!flies()) return;
        if (!mistralTrapSlowed()) ++counter;
    }
    ending();
}
