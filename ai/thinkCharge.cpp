// The CPU opponent's gauge and positioning: the normal and the hyper charge,
// standing still on watch, walking towards, away from and round the enemy, and
// the single dashes to a side, in front or past an object.
#include "ai/Think.h"
#include "moves/moves.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/ravoActions.h"
#include "state/records.h"
#include "state/world.h"

// The direction offsets dashFaSideEnemy tries in turn (the sixth is never read).
const int16_t dashData[6] = {0, 2048, 512, 1536, -512, 2560};

namespace {

bool chargeBeingHit(const PL_DATA* p) { return (p->status & PL_ST_BEING_HIT) != 0; }
void chargeRelease(PL_DATA* p) { p->request = ACT_NEUTRAL; }

bool within(const PL_DATA* p, int64_t dist) { return currentEnemyDist2(p) < dist * dist; }

uint16_t chargeDirTo(const PL_DATA* p, const PL_DATA* q) {
    return uint16_t(vecAcchi2Kocchi(p->posX, p->posY, q->posX, q->posY) & 0xFFF);
}
int coin() { return (ksRand() * 2) >> 15; }

// The enemy's shady cloud touches p.
bool cloudTouches(const PL_DATA* p) { return shadyCloudWork[p->opponent->side & 1].shadyCloudTouchFlag != 0; }
// Darkness keeps every fighter but Ikarumi from charging.
bool dark(const PL_DATA* p) { return p->fighter != FT_IKARUMI && darknessFlag; }

// The watchers of a walk, each frame of the fight: false when the shot defence
// acted or a quick-dash counter started (the walk ends).
bool walkWatch(PL_DATA* p, uint8_t counter, bool quickDashEnds) {
    if (playFlag != 1) return true;
    if (checkNearFa(p) == 0) return false;
    if (counter) checkCounter(p);
    const uint8_t q = quickDashAttackSub(p);
    return !(quickDashEnds && q == 1);
}

// The walk ends when Zhal's own time stop runs or the enemy is being hit.
bool walkStops(const PL_DATA* p) {
    return (p->fighter == FT_ZHAL && timeStop) || (p->opponent->status & PL_ST_BEING_HIT);
}

// The walks towards and away from the enemy. `away`: the heading is taken from the
// enemy to p and the walk ends beyond `distance`, else it ends within it.
uint8_t walk(PL_DATA* p, int16_t frames, int32_t distance, uint8_t counter, bool away) {
    PL_DATA* e = p->opponent;
    uint16_t h = away ? chargeDirTo(e, p) : chargeDirTo(p, e);
    while (frames > 0) {
        if (frames % 30 == 0) h = away ? chargeDirTo(e, p) : chargeDirTo(p, e);
        const int64_t d2 = currentEnemyDist2(p);
        const int64_t lim = int64_t(distance) * distance;
        if (away ? d2 > lim : d2 < lim) {
            chargeRelease(p);
            return 0;
        }
        h = checkLeftFa(p, h);
        if (checkDirectionMove(p, int16_t(h)) == 0) {
            chargeRelease(p);
            return 0;
        }
        p->request = setMoveDirection(int16_t(h));
        thinkBreath(p);
        if (chargeBeingHit(p)) return 3;
        if (!walkWatch(p, counter, true)) return 0;
        if (walkStops(p)) return 0;
        --frames;
    }
    chargeRelease(p);
    return 1;
}

// The tail every single dash shares: round an object in the way, the other way
// when the dash would leave the arena, then the dash (turning into an attack with
// `attack`). 0 when no dash was made.
uint8_t dashTail(PL_DATA* p, uint16_t h, uint8_t attack) {
    h = checkLeftFa(p, h);
    if (checkDash2Kekkai(p, int16_t(h)) != 1) {
        h = uint16_t((h + 2048) & 0xFFF);
        if (checkDash2Kekkai(p, int16_t(h)) != 1) return 0;
    }
    if (checkDirectionMove(p, int16_t(h)) != 1) return 0;
    if (attack)
        setNormalDashA(p, int16_t(h));
    else
        setNormalDash(p, int16_t(h));
    return 1;
}

}  // namespace

int32_t currentEnemyDist2(const PL_DATA* p) {
    if (p->think && p->think->enemyDist2 >= 0) return p->think->enemyDist2;
    const float a[2] = {p->posX, p->posY};
    const float b[2] = {p->opponent->posX, p->opponent->posY};
    return getDist2(a, b);
}

// ---- charging -----------------------------------------------------------------------------

uint8_t setKirelaCharge(PL_DATA* p, int16_t stopGauge, int32_t frames) {
    if (within(p, 1000)) return 1;
    const PL_DATA* e = p->opponent;
    if (p->fighter == FT_RAVO && (novaFlareWork[p->side & 1].novaFlareFlag || p->action == RAVO_NOVA_STANCE)) return 1;
    if (p->fighter != FT_IKARUMI &&
        (darknessFlag || (e->fighter == FT_IKARUMI && e->action == IKARUMI_DARKNESS) || cloudTouches(p)))
        return 1;
    TH_DATA* r = p->think;
    for (;;) {
        if (p->gauge > stopGauge) {
            chargeRelease(p);
            return 1;
        }
        if (p->gauge >= p->gaugeCap) {
            if (r->hyperCharged == 0 && checkExecuteAction(p, hcTable)) setHyperCharge(p);
            return 1;
        }
        if (chargeBeingHit(p)) {
            chargeRelease(p);
            return 0;
        }
        r->label = "NORMAL CHARGE";
        p->request = ACT_NCHARGE;
        thinkBreath(p);
        // A near enemy, its cloud, darkness or a shot answered: stop here, the
        // charge still requested.
        if (within(p, 800) || cloudTouches(p) || dark(p) || checkNearFa(p) == 0) return 1;
        if (frames <= 0) {
            chargeRelease(p);
            return 1;
        }
        --frames;
    }
}

uint8_t setHyperCharge(PL_DATA* p) {
    TH_DATA* r = p->think;
    r->label = "HYPER CHARGE";
    int n = 30 + ((ksRand() * 10) >> 15);
    r->hyperCharged = 1;
    setNewAction(p, ACT_HCHARGE);
    do {
        p->padLevel = PAD_WEAK | PAD_STRONG | PAD_GUARD;
        if (chargeBeingHit(p)) {
            chargeRelease(p);
            p->padLevel = 0;
            return 3;
        }
        thinkBreath(p);
        if (p->gaugeCap > 1400) n = 0;
        p->padLevel = 0;
        if (checkNearFa(p) == 0 || within(p, 1000)) {
            p->padLevel = 0;
            chargeRelease(p);
            return 0;
        }
        --n;
    } while (n > 0);
    p->padLevel = 0;
    chargeRelease(p);
    waitNormalAction(p);
    return 1;
}

uint8_t waitThisPosition(PL_DATA* p, int16_t frames) {
    p->think->label = "NO MOVE";
    setNewAction(p, ACT_NEUTRAL);
    while (frames > 0) {
        if (chargeBeingHit(p)) return 3;
        thinkBreath(p);
        if (playFlag == 1) {
            checkNearFa(p);
            checkCounter(p);
            if (quickDashAttackSub(p) == 1) return 0;
        }
        --frames;
    }
    return 1;
}

uint8_t chargeThisPosition(PL_DATA* p, int16_t frames) {
    p->think->label = "WAIT CHARGE";
    setNewAction(p, ACT_NEUTRAL);
    while (frames > 0) {
        if (chargeBeingHit(p)) return 3;
        thinkBreath(p);
        if (playFlag == 1) {
            if (checkNearFa(p) == 0) return 0;
            checkCounter(p);
        }
        if (p->gauge >= p->gaugeCap) return 1;
        --frames;
    }
    return 1;
}

// ---- walks ------------------------------------------------------------------------------------

uint8_t moveNearEnemy(PL_DATA* p, int16_t frames, int32_t stopDistance, uint8_t counter) {
    p->think->label = "MOVE NEAR ENEMY";
    return walk(p, frames, stopDistance, counter, false);
}

uint8_t moveFarEnemy(PL_DATA* p, int16_t frames, int32_t farDistance, uint8_t counter) {
    p->think->label = "MOVE FAR ENEMY";
    return walk(p, frames, farDistance, counter, true);
}

uint8_t moveSideEnemy(PL_DATA* p, int16_t frames, int32_t minDistance, uint8_t counter) {
    p->think->label = "MOVE SIDE ENEMY";
    // 67.5 degrees off the line to the enemy, one side or the other, for the whole walk.
    uint16_t h = uint16_t((chargeDirTo(p, p->opponent) + (coin() == 1 ? 768 : -768)) & 0xFFF);
    while (frames > 0) {
        h = checkLeftFa(p, h);
        if (checkDirectionMove(p, int16_t(h)) == 0) return 0;
        if (within(p, minDistance)) frames = 0;  // this is the last frame
        p->request = setMoveDirection(int16_t(h));
        thinkBreath(p);
        if (chargeBeingHit(p)) return 3;
        if (!walkWatch(p, counter, false)) return 0;
        if (walkStops(p)) return 0;
        --frames;
    }
    chargeRelease(p);
    return 1;
}

// ---- single dashes ----------------------------------------------------------------------------

uint8_t dashSideEnemy(PL_DATA* p, uint8_t attack) {
    p->think->label = "DASH SIDE ENEMY";
    return dashTail(p, uint16_t((chargeDirTo(p, p->opponent) + (coin() == 1 ? 800 : -800)) & 0xFFF), attack);
}

uint8_t dashSideEnemy2(PL_DATA* p, int16_t refAngle, uint8_t attack) {
    p->think->label = "DASH SIDE ENEMY2";
    const int f = p->rotY & 0xFFF;
    const int h = ((refAngle - f) & 0xFFF) != 0 ? f + 768 : f - 768;
    return dashTail(p, uint16_t(h & 0xFFF), attack);
}

uint8_t dashNearEnemy(PL_DATA* p, uint8_t attack) {
    p->think->label = "DASH NEAR ENEMY";
    static constexpr int kOff[3] = {-768, 0, 768};
    return dashTail(p, uint16_t((chargeDirTo(p, p->opponent) + kOff[(ksRand() * 3) >> 15]) & 0xFFF), attack);
}

uint8_t dashFrontEnemy(PL_DATA* p, uint8_t attack) {
    p->think->label = "DASH FRONT ENEMY";
    if (dashTail(p, uint16_t((chargeDirTo(p, p->opponent) + (coin() == 1 ? 512 : -512)) & 0xFFF), attack) == 0) return 0;
    if (checkNearFa(p) == 0) return 0;
    checkCounter(p);
    return 1;
}

uint8_t dashFaSideEnemy(PL_DATA* p, FA_DATA* object) {
    p->think->label = "DASH SIDE FA";
    if (!object) return 0;
    const int32_t a = vecAcchi2Kocchi(p->posX, p->posY, object->posX, object->posY);
    uint16_t h = uint16_t((a + (coin() == 1 ? 1024 : -1024)) & 0xFFF);
    h = checkLeftFa(p, h);
    bool found = false;
    for (int i = 0; i < 5 && !found; ++i) {
        const uint16_t t = uint16_t((h + dashData[i]) & 0xFFF);
        if (checkDash2Kekkai(p, int16_t(t)) == 1) {
            h = t;
            found = true;
        }
    }
    if (!found) return 0;
    return checkDirectionMove(p, int16_t(h)) == 1 ? 1 : 0;
}
