// The CPU opponent's building blocks for moving, dashing, guarding and raising the
// barrier: the octant tables and wall tests, the dashes (plain, sliding, turning
// into an attack, quick and quick with a follow-up), the three guards and the
// barrier guards.
#include <cmath>
#include <cstdlib>

#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "moves/moves.h"
#include "player/damKind.h"
#include "player/kekkai.h"
#include "player/plact.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "state/actions/nessaActions.h"
#include "state/records.h"
#include "state/world.h"

// The move action of each octant (the lever of normalDashData).
const uint16_t directData[8] = {ACT_MOVE_R, ACT_MOVE_RU, ACT_MOVE_U,  ACT_MOVE_LU,
                                ACT_MOVE_L, ACT_MOVE_LD, ACT_MOVE_D, ACT_MOVE_RD};
// Where a 1500-unit dash of each octant ends, from the fighter.
const float dash2KekkaiDataX[8] = {-1500.0f, -1065.0f, 0.0f, 1065.0f, 1500.0f, 1065.0f, 0.0f, -1065.0f};
const float dash2KekkaiDataY[8] = {0.0f, 1065.0f, 1500.0f, 1065.0f, 0.0f, -1065.0f, -1500.0f, -1065.0f};

// Per enemy fighter: columns ABA and SPECIAL1..SPECIAL13; 1 when a connection
// of that move against the guard counts one hit of a series (the moves his
// record marks), 0 when it ends the series at once.
const FighterTable<GuardColumns<uint8_t>> guardNumberTable =
    fighterColumns<GuardColumns<uint8_t>>(0, &ThinkTraits::guardNumberTable);

uint16_t setMoveDirection(int16_t dir) { return directData[angleOctant(dir)]; }

namespace {

bool moveBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }
bool barrierUp(const PL_DATA* p) { return (p->status & PL_ST_BARRIER) != 0; }
void moveRelease(PL_DATA* p) { p->request = ACT_NEUTRAL; }
int16_t atLeastOne(int16_t frames) { return frames < 1 ? int16_t(1) : frames; }
int moveLevel() { return gameLevel < 0 ? 0 : gameLevel > 31 ? 31 : gameLevel; }

// A barrier needs this much gauge once the barrier action has been taken.
constexpr int16_t kBarrierGauge = 50;
// How long an attract barrier lasts, whatever its caller asks.
constexpr int16_t kAttractBarrier = 30;

void waitBarrierDown(PL_DATA* p) {
    while (barrierUp(p)) thinkBreath(p);
}

// Holds the barrier with the guard button for `frames` frames (at least one):
// 1 after the barrier is down, 2 without the gauge, 3 on a hit.
uint8_t barrierHold(PL_DATA* p, int16_t frames) {
    p->padLevel = 0;
    setNewAction(p, ACT_BGUARD);
    if (p->gauge < kBarrierGauge) {
        moveRelease(p);
        return 2;
    }
    for (int n = atLeastOne(frames); n > 0; --n) {
        p->request = ACT_GUARD;
        thinkBreath(p);
        if (moveBeingHit(p)) {
            moveRelease(p);
            return 3;
        }
    }
    moveRelease(p);
    waitBarrierDown(p);
    return 1;
}

// The enemy's facing turned from p: its facing against the direction from it to
// p, outside a quarter turn's half either way.
bool enemyTurnedAway(const PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    const int32_t toMe = vecAcchi2Kocchi(e->posX, e->posY, p->posX, p->posY);
    const int16_t d = get2AngleDiff(int16_t(e->rotY & 0xFFF), int16_t(toMe & 0xFFF));
    return d < -512 || d > 512;
}

// What a connection of the enemy's current action counts in a guarded series: 1
// one hit more, 0 the end of the series. The close attacks and combo steps
// (26..38) count one hit each, the moves with a column of the table (ABA and
// SPECIAL1..SPECIAL13) as it says; anything else (SPECIAL14..SPECIAL20, the
// shots, an enemy outside the roster) ends the series.
int seriesCount(const PL_DATA* e) {
    const int a = e->action;
    if (a >= ACT_ATTACK_W && a <= ACT_COMBO_C3) return 1;
    return guardNumberTable.at(e->fighter, a).value_or(0);
}

bool comboStep(int a) { return (a >= ACT_ATTACK_W && a <= ACT_COMBO_C3) || a == ACT_ABA; }

// Whether the enemy's current action can still go on into its combo, by the
// enemy fighter's combo routes.
bool comboGoesOn(const PL_DATA* e) {
    const int a = e->action;
    if (a == ACT_ABA) return true;
    switch (e->fighter) {
    case FT_DORAK: case FT_TAMURON: case FT_LIREL: case FT_ONDREI: case FT_NESSA:
        return a >= ACT_ATTACK_W && a <= ACT_COMBO_B2;
    case FT_VORLASH: case FT_BROND:
        return (a >= ACT_ATTACK_W && a <= ACT_COMBO_A1) || a == ACT_COMBO_B1;
    default:  // Ravo, Solen, Zhal, Ikarumi, Fenro, Ylvane
        return (a >= ACT_ATTACK_W && a <= ACT_COMBO_A2) || a == ACT_COMBO_B1;
    }
}

}  // namespace

// ---- octants and walls -------------------------------------------------------------------

uint8_t checkDirectionMove(PL_DATA* p, int16_t dir) {
    const int o = angleOctant(dir);
    if (p->status & PL_ST_WALL_X) {
        if (p->posX < 0 && (o == 0 || o == 1 || o == 7)) return 0;
        if (p->posX > 0 && (o == 3 || o == 4 || o == 5)) return 0;
    }
    if (p->status & PL_ST_WALL_Y) {
        if (p->posY > 0 && (o == 1 || o == 2 || o == 3)) return 0;
        if (p->posY < 0 && (o == 5 || o == 6 || o == 7)) return 0;
    }
    return 1;
}

uint8_t checkDash2Kekkai(PL_DATA* p, int16_t dir) {
    const int o = angleOctant(dir);
    const float half = kekkaiWidth / 2.0f;
    const float x = p->posX + dash2KekkaiDataX[o], y = p->posY + dash2KekkaiDataY[o];
    return (x > half || x < -half || y > half || y < -half) ? 0 : 1;
}

// ---- dashes ----------------------------------------------------------------------------------

uint8_t setNormalDash(PL_DATA* p, int16_t dir) {
    p->think->label = "NORMAL DASH";
    const int o = angleOctant(dir);
    p->padLevel = uint16_t(normalDashData[o]);
    // The way the dash goes: 30 frames of the quick dash's speed along the
    // octant's centre.
    const float reach = 30.0f * (p->fighter < FIGHTER_NUM ? speedData[p->fighter].qDash : 0.0f);
    const double rad = (180.0 - double(o * 512) * 0.087890625) * 0.01745328;
    const float from[2] = {p->posX, p->posY};
    const float to[2] = {p->posX + reach * float(std::cos(rad)), p->posY + reach * float(std::sin(rad))};
    if (checkFrontObstacle3(p, from, to)) return 0;
    // An opening fight's script does not wait for the dash to end.
    const uint8_t r = attractDemoFlag ? setNewAction(p, ACT_DASH) : setNewActionW(p, ACT_DASH);
    p->padTrig = 0;
    p->padLevel = 0;
    return r;
}

uint8_t setSlideDash(PL_DATA* p) {
    p->think->label = "SLIDE DASH";
    const uint8_t r = setNewActionW(p, ACT_DASH_T);
    thinkBreath(p);
    return r;
}

uint8_t setSlideDashAttack(PL_DATA* p, uint8_t noQuick) {
    p->think->label = "SLIDE DASH ATTACK";
    setNewAction(p, ACT_DASH_T);
    const PL_DATA* e = p->opponent;
    while (p->action != ACT_NEUTRAL) {
        if (currentEnemyDist2(p) < 250000) {
            if (barrierUp(e)) {
                setAntiBarrierAttack(p);
            } else if (checkExecuteAction(p, throwTable) && e->action == ACT_GUARD && throwAreaCheck(p)) {
                setThrowAttack(p);
            } else {
                choiceNormalAttack(p);
            }
            return 1;
        }
        if (checkQdTime(p) == 1 && !asteroidMotherWork[p->side & 1].asteroidFA && noQuick == 0) {
            if (attackAreaCheck(p))
                choiceNormalAttack(p);
            else
                setQuickDashAttack(p);
            return 1;
        }
        thinkBreath(p);
    }
    return 0;
}

uint8_t setNormalDashA(PL_DATA* p, int16_t dir) {
    p->think->label = "DASH TURN ATTACK";
    p->padLevel = uint16_t(normalDashData[angleOctant(dir)]);
    setNewAction(p, ACT_DASH);
    while (p->action != ACT_NEUTRAL) {
        if (moveBeingHit(p)) {
            p->padLevel = 0;
            return 3;
        }
        thinkBreath(p);
    }
    p->padLevel = 0;
    if (checkFrontObstacle(p)) return 0;
    return choicePrioritySpecial2(p) == 1 ? 1 : 0;
}

uint8_t setQuickDash(PL_DATA* p) {
    if (checkFrontObstacle2(p) || p->think->dashBlocked) return 0;
    p->think->label = "QUICK DASH";
    return setNewActionW(p, ACT_QDASH);
}

uint8_t setQuickDashAttack(PL_DATA* p) {
    TH_DATA* r = p->think;
    if (checkFrontObstacle2(p) || r->dashBlocked) return 0;
    r->label = "QUICK DASH ATTACK";
    setNewAction(p, ACT_QDASH);
    // Which follow-ups the dash allows: 0 throw, anti-barrier or strike as the
    // enemy stands; 1 a throw or a strike by a coin; 2 a strike only.
    selectRollLog(p, ROLL_USE_TRUE_CHECK);
    const int column = episodeTemp < 0 ? 0 : episodeTemp > 7 ? 7 : episodeTemp;
    int mode;
    if (checkExecuteAction2(p, useTrueCheckTable))
        mode = ((ksRand() * 18) >> 15) <= column + 10 ? 0 : 1;
    else if (checkExecuteAction2(p, useTrueCheckTable))
        mode = 2;
    else
        mode = ((ksRand() * 18) >> 15) <= column + 10 ? 1 : 2;
    if (p->fighter == FT_ZHAL && timeStop) mode = 2;
    const int coin = (ksRand() * 2) >> 15;
    const PL_DATA* e = p->opponent;
    while (p->action != ACT_NEUTRAL) {
        if (attractDemoFlag) {
            if (currentEnemyDist2(p) < 490000) {
                setNormalAttack(p, ACT_ATTACK_S);
                return 1;
            }
        } else {
            const int32_t a = vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY);
            const int toEnemy = std::abs(get2AngleDiff(int16_t(p->rotY & 0xFFF), int16_t(a & 0xFFF)));
            const int facing = std::abs(get2AngleDiff(int16_t(p->rotY & 0xFFF), int16_t(e->rotY & 0xFFF)));
            if (mode == 0) {
                r->label = "1 QUICK DASH ATTACK";
                if ((e->action == ACT_DASH_T || e->action == ACT_GUARD) && checkExecuteAction(p, throwTable) &&
                    throwAreaCheck2(p)) {
                    setThrowAttack(p);
                    return 1;
                }
                if (barrierUp(e) && toEnemy < 512 && facing >= 1024 && currentEnemyDist2(p) < 490000) {
                    setAntiBarrierAttack(p);
                    return 1;
                }
                if (attackAreaCheck2(p) && toEnemy < 512) {
                    choiceNormalAttack(p);
                    return 1;
                }
            } else if (mode == 1) {
                r->label = "2 QUICK DASH ATTACK";
                if (coin == 0 && throwAreaCheck2(p)) {
                    setThrowAttack(p);
                    return 1;
                }
                if (coin == 1 && attackAreaCheck2(p)) {
                    choiceNormalAttack(p);
                    return 1;
                }
            } else {
                r->label = "3 QUICK DASH ATTACK";
                if (attackAreaCheck2(p)) {
                    choiceNormalAttack(p);
                    return 1;
                }
            }
        }
        thinkBreath(p);
    }
    return 0;
}

// ---- guards ----------------------------------------------------------------------------------

uint8_t setNormalGuardT(PL_DATA* p, int16_t frames) {
    p->think->label = "NORMAL GUARD(TIME)";
    for (int n = atLeastOne(frames); n > 0; --n) {
        p->request = ACT_GUARD;
        thinkBreath(p);
        if (moveBeingHit(p)) {
            moveRelease(p);
            return 3;
        }
    }
    moveRelease(p);
    return 1;
}

uint8_t setNormalGuardW(PL_DATA* p, int16_t frames) {
    p->think->label = "NORMAL GUARD(WAIT)";
    for (int n = atLeastOne(frames); n > 0; --n) {
        p->request = ACT_GUARD;
        thinkBreath(p);
        if (moveBeingHit(p)) {
            moveRelease(p);
            return 3;
        }
        if (p->status & PL_ST_HIT) return 1;  // struck on the guard: the guard stays requested
    }
    moveRelease(p);
    return 0;
}

// The guard through a series has only these exits: a hit on the guard, the
// enemy turning away, his action leaving the close attacks and combo steps, and
// a series that can no longer go on. It has no time limit: an enemy who keeps
// starting new attacks keeps it up for as long as he does (a throw or the
// round's end breaks that), as ai/README.md says.
uint8_t setNormalGuardC(PL_DATA* p) {
    p->think->label = "NORMAL GUARD(COMBO)";
    const PL_DATA* e = p->opponent;
    uint16_t g = ACT_GUARD;
    int count = 0;
    for (;;) {
        p->request = g;
        const uint16_t e0 = e->action;
        thinkBreath(p);
        if (moveBeingHit(p)) {
            moveRelease(p);
            return 3;
        }
        if (e->status & PL_ST_CONNECTED) {
            if (seriesCount(e))
                count += 1;
            else
                count = 2;
            selectRollLog(p, ROLL_USE_TRUE_CHECK);
            if (!checkExecuteAction2(p, useTrueCheckTable))
                g = ACT_BGUARD;
            else if (e->request >= ACT_SPECIAL1 && e->request <= ACT_SPECIAL20)
                g = ACT_BGUARD;
        }
        if (enemyTurnedAway(p)) return 1;
        if (e->action != e0) {
            if (!comboStep(e->action)) {
                moveRelease(p);
                return 1;
            }
            count = 0;
        }
        if (count >= 2 && !comboGoesOn(e)) {
            moveRelease(p);
            return 1;
        }
    }
}

// ---- barriers --------------------------------------------------------------------------------

uint8_t setBarrierGuardT(PL_DATA* p, int16_t frames) {
    p->think->label = "BARRIER GUARD(TIME)";
    return barrierHold(p, frames);
}

uint8_t setBarrierGuardTP(PL_DATA* p, int16_t frames) {
    p->think->label = "BARRIER GUARD(NESSA)";
    if (gameFlag == 1) frames = kAttractBarrier;
    p->padLevel = 0;
    // Nessa may answer with her noise beam instead.
    if (p->fighter == FT_NESSA && checkExecuteAction(p, nessaTyrantTable)) {
        setSpecialAttack(p, NESSA_TYRANT_NOISE);
        moveRelease(p);
        return 1;
    }
    return barrierHold(p, frames);
}

uint8_t setBarrierGuardW(PL_DATA* p, int16_t frames) {
    p->think->label = "BARRIER GUARD(WAIT)";
    if (gameFlag == 1) frames = kAttractBarrier;
    p->padLevel = 0;
    setNewAction(p, ACT_BGUARD);
    if (p->gauge < kBarrierGauge) {
        moveRelease(p);
        return 2;
    }
    for (int n = atLeastOne(frames); n > 0; --n) {
        p->request = ACT_GUARD;
        thinkBreath(p);
        if (p->status & PL_ST_HIT) {
            moveRelease(p);
            waitBarrierDown(p);
            return 1;
        }
        if (moveBeingHit(p)) {
            moveRelease(p);
            return 3;
        }
    }
    moveRelease(p);
    waitBarrierDown(p);
    return 0;
}

uint8_t setBarrierGuardWP(PL_DATA* p, int16_t frames) {
    p->think->label = "BARRIER GUARD(WAIT/NESSA)";
    if (gameFlag == 1) frames = kAttractBarrier;
    p->padLevel = 0;
    if (p->fighter == FT_NESSA && checkExecuteAction(p, nessaTyrantTable)) {
        setSpecialAttack(p, NESSA_TYRANT_NOISE);
        moveRelease(p);
        waitBarrierDown(p);
        return 0;
    }
    setNewAction(p, ACT_BGUARD);
    if (p->gauge < kBarrierGauge) {
        moveRelease(p);
        return 2;
    }
    for (int n = atLeastOne(frames); n > 0; --n) {
        p->request = ACT_GUARD;
        thinkBreath(p);
        if (p->status & PL_ST_HIT) {
            moveRelease(p);
            return 1;
        }
        if (moveBeingHit(p)) {
            moveRelease(p);
            return 3;
        }
    }
    moveRelease(p);
    waitNormalAction(p);
    moveRelease(p);
    waitBarrierDown(p);
    return 0;
}

uint8_t setAvoidBarrier(PL_DATA* p) {
    constexpr int16_t kGauge = 500;
    constexpr int kLimit = 300;
    if (p->gauge < kGauge) return 0;
    TH_DATA* r = p->think;
    r->label = "AVOID BARRIER(READY)";
    const int wait = attractDemoFlag ? 8 - (moveLevel() >> 2) : 6 + ((ksRand() * 14) >> 15);
    for (int n = 0; n < wait; ++n) thinkBreath(p);
    r->label = "AVOID BARRIER(GUARD)";
    for (int n = 0;; ++n) {
        setCommandData(p, 4);
        thinkBreath(p);
        if ((p->damKind >= DAM_WALL_BOUNCE && p->damKind <= DAM_KO_SIDE_FLOOR_BACK) || n > kLimit) break;
        if (barrierUp(p)) {
            setNormalGuardW(p, 60);
            setCommandData(p, 0);
            return 1;
        }
    }
    r->label = "AVOID FAILED";
    setCommandData(p, 0);
    return 0;
}

uint8_t setBarrierEndWait(PL_DATA* p) {
    p->think->label = "BARRIER CHECK WAIT";
    for (int limit = 180;;) {
        moveRelease(p);
        thinkBreath(p);
        if (moveBeingHit(p)) return 0;
        if (--limit < 0) return 1;
        if (p->opponent->action != ACT_BGUARD) return 1;
    }
}
