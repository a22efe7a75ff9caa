// The CPU opponent's launches of special moves and shots: it requests the move's
// action as the fighter core would after recognising the command, then plays the
// move's lever and buttons while it runs.
#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "moves/dorak/dorakMoves.h"
#include "player/plsub.h"
#include "player/moveRows.h"
#include "state/records.h"
#include "runtime/krand.h"

// The base frames the pressed launch holds its button, by fighter.
const std::array<int16_t, FIGHTER_NUM> buttonHoldTime =
    byFighter([](const ThinkTraits& t) -> int16_t { return t.buttonHoldTime; });

namespace {

bool launchBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }
void launchRelease(PL_DATA* p) { p->request = ACT_NEUTRAL; }
// The move's button again: the request is the originating action.
void launchPress(PL_DATA* p) { p->request = uint16_t(p->originAction); }
// Forget the move's origin, the queued special and the lever.
void dropLaunch(PL_DATA* p) {
    p->originAction = 0;
    p->think->pendingAction = 0;
    p->padLevel = 0;
}

// The steering lever towards the enemy: 45 degrees to the side the enemy lies
// on (the f + 512 side when it is exactly ahead), none when it is exactly behind.
uint16_t steerLever(const PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    const int a = vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY) & 0xFFF;
    const int f = p->rotY & 0xFFF;
    const int cw = a - f + (a < f ? 4096 : 0);
    const int ccw = 4096 - cw;
    if (cw == ccw) return 0;
    return uint16_t(joyData[angleOctant((cw < ccw ? f + 512 : f - 512) & 0xFFF)]);
}

}  // namespace

// The head every launch shares: the move (26 and 27 stand for the two shots) in
// range, the gauge, the originating action, and the start of the action as the
// caller names it (queued for the running attack's cancel point while a combo
// asks for its finisher). `wait`: the start waits for NEUTRAL too.
uint8_t specialHead(PL_DATA* p, int16_t action, bool wait) {
    const int16_t n = action == ACT_ATTACK_W || action == ACT_ATTACK_S ? int16_t(action + 13) : action;
    if (n < ACT_SHOOT_W || n > ACT_SPECIAL20) return 0;
    if (kirelaGageCheck(p, n) == 0) return 2;
    setNextAction(p, n);
    const uint16_t a = uint16_t(action);
    uint8_t r;
    if (p->think->comboLink == 0)
        r = wait ? setNewActionW(p, a) : setNewAction(p, a);
    else
        r = wait ? setNewActionWsp(p, a) : setNewActionSp(p, a);
    return r == 0 ? 0 : 1;
}

uint8_t setSpecialAttack(PL_DATA* p, int16_t action) {
    p->think->label = "SPECIAL(NORMAL)";
    const uint8_t h = specialHead(p, action, true);
    if (h != 1) return h;
    p->padLevel = 0;
    p->originAction = 0;
    p->think->pendingAction = 0;
    return 1;
}

uint8_t setSpecialAttackJ(PL_DATA* p, int16_t action) {
    p->think->label = "SPECIAL(CONTROL)";
    p->padLevel = 0;
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    while (p->action != ACT_NEUTRAL) {
        p->padLevel = steerLever(p);
        launchRelease(p);
        thinkBreath(p);
        if (launchBeingHit(p)) {
            p->padLevel = 0;
            return 3;
        }
    }
    p->padLevel = 0;
    return 1;
}

uint8_t setSpecialAttackJ2(PL_DATA* p, int16_t action) {
    p->think->label = "SPECIAL(CONTROL)";
    p->padLevel = 0;
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    const uint16_t lever = steerLever(p);
    while (p->action != ACT_NEUTRAL) {
        launchRelease(p);
        thinkBreath(p);
        p->padLevel = lever;
        if (launchBeingHit(p)) {
            p->padLevel = 0;
            return 3;
        }
    }
    p->padLevel = 0;
    return 1;
}

uint8_t setSpecialAttackL(PL_DATA* p, int16_t action, int16_t, int16_t aimType) {
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    p->think->label = "SPECIAL(LEVER)";
    int i = 0;
    do {
        launchRelease(p);
        // On the 10th frame the lever aims the move and its button is pressed
        // again (only with a lever: a move not aimed by it writes none).
        if (++i == 10) {
            setDirectJoy(p, aimType, action);
            if (p->padLevel) launchPress(p);
        }
        thinkBreath(p);
        if (launchBeingHit(p)) {
            dropLaunch(p);
            return 3;
        }
    } while (p->action != ACT_NEUTRAL);
    dropLaunch(p);
    return 1;
}

uint8_t setSpecialAttackL2(PL_DATA* p, int16_t action, int16_t) {
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    p->think->label = "SPECIAL(RANDOM)";
    int i = 0;
    do {
        launchRelease(p);
        if (++i == 10) {
            const int r = ((ksRand() * 3) >> 15) - 1;
            if (r != 0) {
                const int o = (angleOctant(p->rotY & 0xFFF) + r + 4 * ((ksRand() * 2) >> 15)) & 7;
                p->padLevel = uint16_t(normalDashData[o]);
                launchPress(p);
            }
        }
        thinkBreath(p);
        if (launchBeingHit(p)) return 3;
    } while (p->action != ACT_NEUTRAL);
    p->padLevel = 0;
    return 1;
}

uint8_t setSpecialAttackP(PL_DATA* p, int16_t action, uint16_t heldWord, int16_t aimOnRelease) {
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    p->think->label = "SPECIAL(PRESS)";
    int k = (p->fighter < FIGHTER_NUM ? buttonHoldTime[p->fighter] : 30) + ((ksRand() * 10) >> 15);
    p->padLevel = p->padOld = heldWord;  // held, not newly pressed
    do {
        if (launchBeingHit(p)) {
            p->padLevel = p->padOld = 0;
            return 3;
        }
        thinkBreath(p);
        // An enemy object in the way or the enemy within 1500: let go next frame.
        if (checkFrontObstacle(p) || currentEnemyDist2(p) < 2250000) k = 0;
        --k;
    } while (k > 0);
    if (aimOnRelease)
        setDirectJoy(p, 0, action);
    else
        p->padLevel = 0;
    thinkBreath(p);
    p->padOld = 0;
    waitNormalAction(p);
    return 1;
}

uint8_t setSpecialAttackP2(PL_DATA* p, int16_t action, uint16_t heldWord) {
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    p->think->label = "SPECIAL(PRESS2)";
    p->padLevel = p->padOld = heldWord;
    // The ball's slot, held across frames: a slot freed and handed to another
    // move reads as gone.
    FA_REF ball;
    for (;;) {
        ball = checkSelectFa(p, p->slots, MV_ELEC_TRIGGER, nullptr);
        if (ball) break;
        if (launchBeingHit(p) || p->action != ACT_SHOOT_S0) {
            launchRelease(p);
            return 3;
        }
        thinkBreath(p);
    }
    // Until the ball flies (its cue); a ball gone before goes straight to the release.
    for (FA_DATA* s = ball; s && s->cue < ELEC_CUE_RELEASE; s = ball) {
        if (launchBeingHit(p) || p->action != ACT_SHOOT_S0) {
            launchRelease(p);
            return 3;
        }
        thinkBreath(p);
    }
    int k = 20;
    do {
        if (launchBeingHit(p)) {
            p->padLevel = p->padOld = 0;
            return 3;
        }
        thinkBreath(p);
        const FA_DATA* s = ball;
        if (!s || checkFrontObstacle(p)) {
            k = 0;
        } else {
            const float bp[2] = {s->posX, s->posY};
            const float me[2] = {p->posX, p->posY};
            if (getDist2(bp, me) > currentEnemyDist2(p)) k = 0;  // the ball is beyond the enemy
        }
        --k;
    } while (k > 0);
    p->padLevel = 0;
    thinkBreath(p);
    p->padOld = 0;
    waitNormalAction(p);
    return 1;
}

uint8_t setSpecialAttackC(PL_DATA* p, int16_t action, uint16_t row, int16_t frames) {
    setCommandData(p, 0);
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    p->think->label = "SPECIAL(COMMAND)";
    int r = row;
    if (r == 0) r = exCommandData.at(p->fighter, action).value_or(0);
    if (r == 0) return 0;  // the move runs already; nothing completes it
    for (int n = frames < 1 ? 1 : frames; n > 0; --n) {
        if (launchBeingHit(p)) {
            setCommandData(p, 0);
            return 3;
        }
        thinkBreath(p);
    }
    p->think->label = "SPECIAL(EXTRA COMMAND)";
    setCommandData(p, int16_t(r));
    if (waitTargetAction(p) == 0) return 0;
    setCommandData(p, 0);
    launchRelease(p);
    return 1;
}

uint8_t setSpecialAttackB(PL_DATA* p, int16_t action, int16_t frames, int16_t) {
    const uint8_t h = specialHead(p, action, false);
    if (h != 1) return h;
    p->think->label = "SPECIAL(PUSH BUTTON)";
    const int aimAt = frames - 10 > 0 ? frames - 10 : 0;
    int n = frames;
    do {
        launchRelease(p);
        // 10 frames in (when the count is longer than that): the button with an
        // aiming lever, one extra frame.
        if (n == aimAt && !checkFrontObstacle(p)) {
            setDirectJoy(p, 1, action);
            if (p->padLevel) launchPress(p);
            thinkBreath(p);
        }
        // The count out: the button once more.
        if (n > 0) {
            --n;
        } else if (n == 0) {
            launchPress(p);
            n = -1;
        }
        thinkBreath(p);
        if (launchBeingHit(p)) {
            dropLaunch(p);
            return 3;
        }
    } while (p->action != ACT_NEUTRAL);
    dropLaunch(p);
    return 1;
}
