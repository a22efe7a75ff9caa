// The CPU's protection between its own actions: the shot and object defence
// checkNearFa, the guard against a close attack checkNear, and the answers to
// particular enemy moves (defSpecialAttack .. defRenenfu, antiLaser) that the
// defence and the counter watch share.
#include <cstdlib>

#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/actions/fenroActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

// ---- tables ------------------------------------------------------------------------------

const int16_t barrierCheckTime[32] = {34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19,
                                      18, 17, 16, 15, 14, 13, 12, 11, 10, 10, 10, 10, 10, 10, 10, 10};
// The hold-off (guardTimer) checkNearFa sets after each shot check, a defence
// raised or not, by gameLevel. The game ships this table with every entry 0, so
// at every level the check runs again in the very next pass (a guard or barrier
// it raised holds the CPU by its own frames). It stays a table by level, as the
// game has it, so that a hold-off for a level is one entry.
const int16_t checkNearTime[32] = {};

// The distance within which a settled talisman is shot at, by own fighter.
const std::array<float, FIGHTER_NUM> antiRenenfuDist =
    byFighter([](const ThinkTraits& t) -> float { return t.antiRenenfuDist; });

namespace {

// The special each own fighter fires against a beam and after Zhal's warp (its
// record's antiLaserSpecial and warpSpecials).
constexpr auto kAntiLaserSpecial = byFighter([](const ThinkTraits& t) { return t.antiLaserSpecial; });
constexpr auto kWarpSpecials = byFighter([](const ThinkTraits& t) { return t.warpSpecials; });

int defenceLevel() { return gameLevel < 0 ? 0 : gameLevel > 31 ? 31 : gameLevel; }
int16_t barrierFrames() { return int16_t(barrierTime[defenceLevel()]); }
int defenceDraw10() { return (ksRand() * 10) >> 15; }
bool defenceZhalTimeStop(const PL_DATA* p) { return p->fighter == FT_ZHAL && timeStop; }
// Solen in his effect state ignores every threat.
bool solenQuiet(const PL_DATA* p) { return p->fighter == FT_SOLEN && p->effectTimer > 0; }
int16_t defenceDirTo(const PL_DATA* from, const PL_DATA* to) {
    return int16_t(vecAcchi2Kocchi(from->posX, from->posY, to->posX, to->posY) & 0xFFF);
}
// The enemy's facing against the direction from the enemy to the CPU, 0..4095.
int faceOffset(const PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    return (defenceDirTo(e, p) - int(e->rotY)) & 0xFFF;
}
bool inFront(const PL_DATA* p, int limit) {
    const int d = faceOffset(p);
    return d < limit || d > 4096 - limit;
}
int64_t defenceSq(int64_t v) { return v * v; }
int32_t defenceDist2(const PL_DATA* p) { return currentEnemyDist2(p); }
void setGuardTimer(PL_DATA* p) { p->think->guardTimer = checkNearTime[defenceLevel()]; }

// Zhal's dodge: three times in ten a Zhal CPU lets go of the pad and fires the
// move; true when it did (whatever the move's result).
bool zhalDodge(PL_DATA* p, int16_t action, int16_t method) {
    if (p->fighter != FT_ZHAL || defenceDraw10() >= 3) return false;
    p->padLevel = 0;
    setSpecial2(p, action, method);
    return true;
}

// A close attack: the close-attack choice when the enemy is in reach, else a
// quick dash into an attack.
uint8_t defenceCloseAttack(PL_DATA* p) { return attackAreaCheck(p) ? choiceNormalAttack(p) : setQuickDashAttack(p); }

// The answer to each enemy fighter's moves, by his action (his record's
// defenceAnswers).
constexpr FighterTable<SpecialColumns<int16_t>> kDefenceAnswers =
    fighterColumns<SpecialColumns<int16_t>>(DEFENCE_NONE, &ThinkTraits::defenceAnswers);

// Against an enemy Nessa, whatever she does: her disc nearest to the CPU blocks
// the quick dashes, and close by it is answered (Zhal's destiny move goes on
// to the objects).
uint8_t answerNessasDisc(PL_DATA* p) {
    int32_t d2 = 0;
    const FA_DATA* disc = checkSelectFa(p, p->opponent->slots, MV_DISCODE, &d2);
    if (!disc) return 1;
    p->think->dashBlocked = 1;
    if (int64_t(d2) >= defenceSq(int64_t(float(p->bodyRadius) + disc->radius + 50.0f))) return 1;
    if (p->fighter == FT_ZHAL) {
        p->padLevel = 0;
        setSpecial2(p, ZHAL_DESTINY, METHOD_RULE);
        return 1;
    }
    setBarrierGuardTP(p, barrierFrames());
    return 0;
}

// The answer to the enemy fighter's current move; 1 when nothing ran (or the
// defence goes on to the objects).
uint8_t answerEnemyMove(PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    if (e->fighter == FT_NESSA) return answerNessasDisc(p);
    switch (kDefenceAnswers.at(e->fighter, e->action).value_or(DEFENCE_NONE)) {
    case DEFENCE_BURST_END: return defBurstEnd(p);
    case DEFENCE_FREEZIT_PRISON: return defFreezitPrison(p);
    case DEFENCE_LIGHTNING_SWORD: return defLightningSword(p);
    case DEFENCE_METEOR_HAMMER: return defMeteorHammer(p);
    case DEFENCE_METEOR_BUTCHER: return defMeteorButcher(p);
    case DEFENCE_VORTEX_STREAM: return defVortexStream(p);
    case DEFENCE_ARCH_ANGEL: return defArchAngel(p);
    case DEFENCE_STAN_COLLEDER: return defStanColleder(p);
    case DEFENCE_MIRRORS_COFFIN: return defMirrorsCoffin(p);
    case DEFENCE_SARPENT_PRESS: return defSarpentPress(p);
    default: return 1;
    }
}

}  // namespace

// ---- the shot and object defence ----------------------------------------------------------------

uint8_t checkNearFa(PL_DATA* p) {
    TH_DATA* r = p->think;
    PL_DATA* e = p->opponent;
    r->dashBlocked = 0;
    if (solenQuiet(p) || defenceZhalTimeStop(p) || !e) return 1;
    // The barrier against an enemy rising with a reversal.
    selectRollLog(p, ROLL_KIR_BARRIER);
    if (checkExecuteAction2(p, kirBarrierTable) && r->enemyActTime > 10) {
        const float er = float(e->bodyRadius);
        if ((e->action == ACT_REVERSAL0 && int64_t(r->enemyDist2) < int64_t(defenceSq(int64_t(er + 900.0f)))) ||
            (e->action == ACT_REVERSAL1 && int64_t(r->enemyDist2) < int64_t(defenceSq(int64_t(er + 1400.0f))))) {
            setBarrierGuardTP(p, barrierFrames());
            return 0;
        }
    }
    if (r->guardTimer > 0) return 1;
    selectRollLog(p, ROLL_KIR_BARRIER);
    if (!checkExecuteAction2(p, kirBarrierTable)) {
        setGuardTimer(p);
        return 1;
    }
    r->message = "GUARD START";
    if (answerEnemyMove(p) != 1) {
        setGuardTimer(p);
        return 0;
    }
    if (!e->slots) return 1;
    const float own = float(p->bodyRadius);
    // Close objects.
    int32_t d2 = 0;
    if (const FA_DATA* s = checkNearestFa(p, e->slots, &d2); s && s->threat == 3) {
        const int32_t napalm = s->priv[0];
        if (s->move == MV_HYPER_NAPALM && napalm != 0 && int64_t(d2) <= defenceSq(int64_t(napalm) + 200)) {
            if (p->fighter == FT_ZHAL && defenceDraw10() < 3 && zhalFaDataTable[MV_HYPER_NAPALM])
                setSpecial2(p, ZHAL_DESTINY, METHOD_PLAIN);
            else
                setBarrierGuardW(p, barrierFrames());
            setGuardTimer(p);
            return 0;
        }
        if (int64_t(d2) < defenceSq(int64_t(own + s->radius + 200.0f))) {
            setBarrierGuardW(p, barrierFrames());
            setGuardTimer(p);
            return 0;
        }
    }
    // Approaching objects.
    int32_t t = 0;
    FA_DATA* s = checkFaTime(p, &t, &d2);
    if (!s || s->radius < 0.0f) {
        setGuardTimer(p);
        return 1;
    }
    const int64_t reach2 = defenceSq(int64_t(own + s->radius + 100.0f));
    if (p->fighter == FT_NESSA && t > 12 && t <= 20 && s->cls > 2 && int64_t(d2) < reach2)
        setBarrierGuardWP(p, 20);  // Nessa's early barrier
    if (t > 20 || t <= -3 || int64_t(d2) >= reach2) {
        setGuardTimer(p);
        return 1;
    }
    const int16_t frames = int16_t(barrierCheckTime[defenceLevel()] + 10);
    if (s->cls == 2) {
        if (defenceDraw10() < 2)
            setQuickDash(p);
        else
            setNormalGuardW(p, frames);
    } else if (p->fighter == FT_ZHAL) {
        const bool dodgeable = s->move < FUNC_TBL_NUM && zhalFaDataTable[s->move] == 0;
        if (defenceDraw10() >= 3 && dodgeable)
            setSpecial2(p, ZHAL_DESTINY, METHOD_RULE);
        else
            setBarrierGuardW(p, frames);
    } else {
        setBarrierGuardW(p, frames);
    }
    setGuardTimer(p);
    return 0;
}

// ---- the near guard -------------------------------------------------------------------------------

uint8_t checkNear(PL_DATA* p, int32_t d2) {
    TH_DATA* r = p->think;
    const PL_DATA* e = p->opponent;
    r->noReaction = 1;
    selectRollLog(p, ROLL_GUARD_EXECUTE);
    if (d2 >= 2250000) return 0;
    if (!checkExecuteAction2(p, guardExecuteTable)) return 0;
    r->message = "CHECK NEAR";
    r->noReaction = 0;
    const bool close = (e->action >= ACT_ATTACK_W && e->action <= ACT_COMBO_C3) || e->action == ACT_ABA;
    if (!close) {
        r->nearHandled = 0;
        return 0;
    }
    if (r->nearHandled) return 0;
    r->nearHandled = 1;
    selectRollLog(p, ROLL_USE_BARRIER);
    if (checkExecuteAction2(p, useBarrierTable)) return setBarrierGuardW(p, barrierFrames()) == 1 ? 1 : 0;
    const int16_t off = get2AngleDiff(defenceDirTo(e, p), int16_t(e->rotY & 0xFFF));
    if (off < -1023 || off > 1023) return 0;
    if (p->fighter == FT_FENRO && checkExecuteAction(p, fenroSplashTable)) return setSpecialAttack(p, FENRO_AQUA_SPLASH);
    const uint8_t g = e->action == ACT_ABA ? setNormalGuardW(p, 60) : setNormalGuardC(p);
    if (g != 1) return 0;
    selectRollLog(p, ROLL_USE_COUNTER);
    if (checkExecuteAction2(p, useCounterTable)) choiceNormalAttack(p);
    return 1;
}

uint8_t checkActions(int32_t action) {
    return (action == ACT_SHOOT_S0 || action == ACT_SHOOT_S1 || (action >= ACT_SPECIAL1 && action <= ACT_SPECIAL20))
               ? 1
               : 0;
}

uint8_t checkEnemyAttack(PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    if (!e || e->action < ACT_ATTACK_W || e->action > ACT_COMBO_C3) return 0;
    const int16_t off = get2AngleDiff(int16_t((p->rotY + 2048) & 0xFFF), int16_t(e->rotY & 0xFFF));
    return off > -1024 && off < 1024 ? 1 : 0;
}

// ---- the answers ----------------------------------------------------------------------------------

uint8_t defSpecialAttack(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    const PL_DATA* e = p->opponent;
    const int16_t a = defenceDirTo(e, p);
    const int area = checkArea(p, int16_t(e->action));
    const bool inArea = area > std::abs(int(get2AngleDiff(a, int16_t(e->rotY & 0xFFF))));
    const int32_t d2 = defenceDist2(p);
    if (inArea) {
        if (d2 < 2250000 && checkQdTime(p) == 1) return defenceCloseAttack(p);
        if (p->think->enemyActTime < 30) return dashSideEnemy2(p, a, 1);
        if (!checkFrontObstacle2(p)) return setQuickDashAttack(p);
        return 1;
    }
    if (d2 >= 2250000) {
        if (p->fighter == FT_ZHAL) {
            setSpecial2(p, ZHAL_DIMENSION, METHOD_RULE);
            return setQuickDashAttack(p);
        }
        return 1;
    }
    return defenceCloseAttack(p);
}

uint8_t defSpecialAttack2(PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    if (checkTime(p, int16_t(e->action)) < 0) return 1;
    const int diff = std::abs(int(get2AngleDiff(defenceDirTo(e, p), int16_t(e->rotY & 0xFFF))));
    return checkArea(p, int16_t(e->action)) < diff ? 1 : 0;
}

uint8_t defShootWAttack(PL_DATA* p) {
    const int32_t d2 = defenceDist2(p);
    if (d2 < 1000000)
        setSlideDashAttack(p, 0);
    else if (d2 < 2250000)
        setQuickDashAttack(p);
    else if (d2 < 4000000)
        dashSideEnemy2(p, defenceDirTo(p->opponent, p), 0);
    else
        setQuickDashAttack(p);
    return 1;
}

uint8_t defBurstEnd(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    const PL_DATA* e = p->opponent;
    const int32_t t = p->think->enemyActTime;
    // The enemy's radius is added to the squared distance, as it always was.
    if (!(float(defenceDist2(p)) < float(e->bodyRadius) + 1000000.0f && t > 25 && t < 40)) return 1;
    if (!zhalDodge(p, ZHAL_DESTINY, METHOD_RULE)) setBarrierGuardWP(p, 30);
    return 0;
}

uint8_t defTrinityRay(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    const PL_DATA* e = p->opponent;
    int rays = 0;
    if (e->slots)
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (e->slots[i].status != 0 && e->slots[i].move == MV_SEEKER_RAY) ++rays;
    if (rays > 3) setBarrierGuardWP(p, barrierFrames());
    return 1;
}

uint8_t defLightningSword(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    const PL_DATA* e = p->opponent;
    const float reach = float(e->bodyRadius) + (e->effectTimer != 0 ? 1250.0f : 1050.0f);
    if (!(int64_t(defenceDist2(p)) < defenceSq(int64_t(reach)) && p->think->enemyActTime < 36)) return 1;
    if (!zhalDodge(p, ZHAL_DESTINY, METHOD_RULE)) setBarrierGuardWP(p, 30);
    return 0;
}

uint8_t defMeteorHammer(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    PL_DATA* e = p->opponent;
    if (!e->slots) return 1;
    const FA_DATA* hammer = checkSelectFa(p, e->slots, MV_METEO_HAMMER, nullptr);
    if (!hammer) return 1;
    if (hammer->priv[0] == HAMMER_STRIKE) {
        if (!zhalDodge(p, ZHAL_DESTINY, METHOD_RULE)) setBarrierGuardWP(p, barrierFrames());
        return 0;
    }
    if (defenceDist2(p) < 2250000) {
        p->padLevel = 0;
        defenceCloseAttack(p);
        return 0;
    }
    return 1;
}

uint8_t defMeteorButcher(PL_DATA* p) {
    if (plDistance() < 500.0f) {
        setBarrierGuardW(p, 60);
        return 0;
    }
    p->padLevel = 0;
    setNormalShotWW(p, 0);
    return 1;
}

uint8_t antiLaser(PL_DATA* p) {
    if (p->fighter < FIGHTER_NUM && kAntiLaserSpecial[p->fighter].size() == 1) {
        const TH_MOVE& m = kAntiLaserSpecial[p->fighter].entries()[0];
        setSpecial2(p, m.action, m.method);
    } else {
        setNormalShotWW(p, 0);
    }
    return 1;
}

uint8_t defVortexStream(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    p->think->dashBlocked = 1;
    if (p->think->enemyActTime <= 20) return 1;
    // The enemy's radius is added to the squared distance, as it always was.
    if (float(defenceDist2(p)) < float(p->opponent->bodyRadius) + 5290000.0f) {
        if (!inFront(p, 400)) return 1;
        setBarrierGuardW(p, 60);
        return 0;
    }
    p->padLevel = 0;
    antiLaser(p);
    return 1;
}

uint8_t defArchAngel(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    if (p->think->enemyActTime <= 50) return 1;
    p->think->dashBlocked = 1;
    if (!inFront(p, 300)) return 1;
    if (zhalDodge(p, ZHAL_DIMENSION, METHOD_RULE)) return 1;
    setBarrierGuardW(p, 30);
    return 0;
}

uint8_t defStanColleder(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    if (p->think->enemyActTime <= 20) return 1;
    p->think->dashBlocked = 1;
    if (defenceDist2(p) < 1800 * 1800) {
        if (!inFront(p, 400)) return 1;
        setBarrierGuardT(p, 30);
        return 0;
    }
    return zhalDodge(p, ZHAL_DIMENSION, METHOD_RULE) ? 0 : 1;
}

uint8_t defFreezitPrison(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    if (p->think->enemyActTime <= 20) return 1;
    p->think->dashBlocked = 1;
    if (!(defenceDist2(p) < 1200 * 1200 && inFront(p, 400))) return 1;
    if (zhalDodge(p, ZHAL_DESTINY, METHOD_RULE)) return 1;
    setBarrierGuardW(p, 30);
    return 0;
}

uint8_t defMirrorsCoffin(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    const int32_t t = p->think->enemyActTime;
    if (!(t > 45 && t < 62)) return 1;
    p->think->dashBlocked = 1;
    if (zhalDodge(p, ZHAL_DESTINY, METHOD_RULE)) return 1;
    setBarrierGuardWP(p, barrierFrames());
    return 0;
}

uint8_t defSarpentPress(PL_DATA* p) {
    if (solenQuiet(p)) return 1;
    PL_DATA* e = p->opponent;
    if (!e->slots) return 1;
    int32_t d2 = 0;
    if (!checkSelectFa(p, e->slots, MV_SERPENT_PRESS_MOTHER, &d2)) return 1;
    if (p->think->enemyActTime > 30 && d2 < 360000) {
        p->think->dashBlocked = 1;
        if (p->fighter == FT_ZHAL && defenceDraw10() < 3)
            setSpecial2(p, ZHAL_DESTINY, METHOD_RULE);
        else
            setBarrierGuardWP(p, barrierFrames());
    } else {
        setNormalShotWW(p, 0);
    }
    return 1;
}

uint8_t defFreezitSpine(PL_DATA*) { return 1; }
uint8_t defFlameChaser(PL_DATA*) { return 1; }

uint8_t defDimensionWarp(PL_DATA* p) {
    waitEnemyActTime(p, ACT_NEUTRAL, 40);
    if (defenceDraw10() <= 5) return 1;
    p->padLevel = 0;
    // A Zhal answers another Zhal's warp with the strong shot.
    if (p->fighter == FT_ZHAL) return setNormalShotSW(p, 1, 0);
    if (p->fighter >= FIGHTER_NUM || kWarpSpecials[p->fighter].size() == 0) return 1;
    const UpTo<TH_MOVE, 2>& specials = kWarpSpecials[p->fighter];
    const TH_MOVE& m = specials.entries()[specials.size() == 2 && defenceDraw10() > 5 ? 1 : 0];
    return setSpecial2(p, m.action, m.method);
}

uint8_t defRenenfu(PL_DATA* p) {
    selectRollLog(p, ROLL_USE_COUNTER);
    if (!checkExecuteAction2(p, useCounterTable)) return 0;
    float d = 0.0f;
    if (checkFrontRenenfu(p, &d) != 1) return 0;
    const int f = p->fighter < FIGHTER_NUM ? p->fighter : 0;
    if (!(d < antiRenenfuDist[f])) return 0;
    setNormalShotSW(p, 0, 0);
    setKirelaCharge(p, 9999, 60);
    return 1;
}
