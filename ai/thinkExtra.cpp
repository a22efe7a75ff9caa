// Small plans of single fighters and of the teaching demo: a precondition on the
// distance or on the fighter's own objects, then a special or a quick-dash
// attack. No path of the game starts them; they stand ready for the plans that
// want them.
#include <cstdio>

#include "ai/Think.h"
#include "fighters/fighters.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

namespace {

int32_t fighterDist2(const PL_DATA* p) {
    const float a[2] = {p->posX, p->posY};
    const float b[2] = {p->opponent->posX, p->opponent->posY};
    return getDist2(a, b);
}
// Both limits are squared distances, 1000 and 1500 units, and both ends count: a gap of 1200 gives
// 1440000 and passes, one of 1600 gives 2560000 and fails.
bool midRange(int32_t d2) { return d2 >= 1000000 && d2 <= 2250000; }

}  // namespace

// The result is 0 on every path, so it does not tell a caller whether a guard or dash was started.
uint8_t teachExtraAction1(PL_DATA* p) {
    if (episode == 4)
        setBarrierGuardT(p, 40);
    else if (episode == 5)
        setQuickDashAttack(p);
    return 0;
}

uint8_t ondreiExtraAction1(PL_DATA* p) {
    if (!midRange(fighterDist2(p))) return 0;
    const PL_DATA* e = p->opponent;
    // A prism of either fighter will do; each slots pointer is tested before its search because it
    // may be null.
    const bool prism = (e->slots && checkSelectFa(p, e->slots, MV_PRISM_REFLECTER, nullptr)) ||
                       (p->slots && checkSelectFa(p, p->slots, MV_PRISM_REFLECTER, nullptr));
    if (!prism) return 0;
    // Only 1 means the special started; specialHead's 2 (gauge check failed) and 0 (start refused)
    // both end the plan before the dash.
    if (setSpecialAttack(p, ONDREI_SEEKER_RAY) != 1) return 0;
    return setQuickDashAttack(p) == 1 ? 1 : 0;
}

uint8_t ondreiExtraAction2(PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    if (checkFrontObstacle(p) || (e->action >= ACT_SPECIAL1 && e->action <= ACT_SPECIAL20) ||
        currentEnemyDist2(p) < 1000000)
        return 0;
    int32_t df = 0;
    // An own prism within 1000 units already meets the goal, so this reports 1 without launching;
    // one farther off does not prevent a new launch.
    if (p->slots && checkSelectFa(p, p->slots, MV_PRISM_REFLECTER, &df) && df <= 1000000) return 1;
    return setSpecialAttack(p, ONDREI_PRISM_REFLECTER) == 1 ? 1 : 0;
}

uint8_t vorlashExtraAction1(PL_DATA* p) {
    if (!midRange(currentEnemyDist2(p))) return 0;
    if (!p->slots || !checkSelectFa(p, p->slots, MV_GRAVITY_MOTHER, nullptr)) return 0;
    return setQuickDashAttack(p) == 1 ? 1 : 0;
}

uint8_t vorlashExtraAction2(PL_DATA* p) {
    if (!midRange(currentEnemyDist2(p))) return 0;
    if (setNormalShotSW(p, 1, 0) != 1) return 0;
    // The shot has already been accepted here, so a 0 from this step does not mean that nothing
    // was done.
    return setSpecial2(p, VORLASH_ASTEROID_FIELD, 3) == 1 ? 1 : 0;
}

uint8_t zhalExtraAction1(PL_DATA* p) {
    const int s = p->side & 1;
    const PL_DATA* e = p->opponent;
    const int toEnemy = vecAcchi2Kocchi(shudderPosX[s], shudderPosY[s], e->posX, e->posY);
    // Angles run 4096 to the turn, so the window below, at most 9 units either way, is about 0.8
    // degrees.
    const int16_t d = get2AngleDiff(int16_t(shudderVecY[s] & 0xFFF), int16_t(toEnemy & 0xFFF));
    if (d > -10 && d < 10) {
        std::fputs("Lock On Fire!\n", stdout);
        if (setSpecial2(p, ZHAL_SHUDDER, 0) != 1) return 0;
    }
    // Also reached when the aim is off and nothing was fired; 0 comes only from a refused launch.
    return 1;
}
