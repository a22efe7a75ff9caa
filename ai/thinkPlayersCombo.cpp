// The CPU opponent's hand-made combo plans, one per fighter: the combos a
// skilled player would run. First an opening combo against an enemy Zhal or
// Tamuron with a full gauge, then the fighter's own plans, each a combo ending
// in a chosen special when the own gauge is above the plan's threshold, some
// with a second special once the chain has held.
//
// choicePlayersCombo answers 0 after an opening combo, after a broken chain and
// where a plan says so (the close attack ends there); 1 when no plan applied or
// after most finishing specials (the close attack goes on to the table combos);
// 2 when the own gauge was at or below the plan's threshold (no combo started).
#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/actions/brondActions.h"
#include "state/actions/dorakActions.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/solenActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"

namespace {

constexpr int16_t STRONG_SHOT = ACT_SHOOT_S0;  // the strong shot, 40
constexpr uint8_t BELOW = 2;          // the own gauge is at or below the plan's threshold

int playersComboRoll(int n) { return (ksRand() * n) >> 15; }
bool half() { return playersComboRoll(10) < 5; }

bool playersComboEnemyHit(const PL_DATA* p) { return (p->opponent->status & PL_ST_BEING_HIT) != 0; }
bool enemyTargetable(const PL_DATA* p) { return (p->opponent->status & PL_ST_UNTARGET) == 0; }

// Whether the last blow, struck towards the enemy, drives it into the wall.
bool wall(PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    return checkBlowDir(p, int16_t(vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY) & 0xFFF)) == 1;
}

// The chain held: the combo ran to its end and the enemy is still being hit and
// can be struck.
bool chainOk(PL_DATA* p, uint8_t combo) { return combo == 1 && playersComboEnemyHit(p) && enemyTargetable(p); }

uint8_t sp(PL_DATA* p, int16_t action, int16_t method) { return setSpecial2(p, action, method); }
uint8_t oneIf(uint8_t result) { return result == 1 ? 1 : 0; }

// ---- step A (an enemy Zhal) and step B (an enemy Tamuron) --------------------------------

// The opening combo of each fighter against an enemy Zhal (A) or Tamuron (B),
// by own fighter (its record's openingAgainstZhal and openingAgainstTamuron).
constexpr auto kOpeningAgainstZhal = byFighter([](const ThinkTraits& t) { return t.openingAgainstZhal; });
constexpr auto kOpeningAgainstTamuron = byFighter([](const ThinkTraits& t) { return t.openingAgainstTamuron; });

void openingCombo(PL_DATA* p, bool againstZhal) {
    const TH_OPENING& o = (againstZhal ? kOpeningAgainstZhal : kOpeningAgainstTamuron)[p->fighter];
    if (o.gauge != NO_GAUGE_FINISHER && p->gauge >= o.gauge)
        comboDataTable2[o.finisher.routine](p, o.finisher.action, o.finisher.method);
    else
        comboDataTable2[o.combo](p, STRONG_SHOT, METHOD_NO_FINISHER);
}

// ---- step C: the fighters' own plans, by r (0..9) -------------------------------------------

uint8_t ravoPlan(PL_DATA* p, int r) {
    if (r > 4) return 1;
    if (p->gauge <= 1350) return BELOW;
    if (!chainOk(p, setComboM2(p, RAVO_TRIANGLE_HEAT, METHOD_RULE))) return 0;
    sp(p, wall(p) ? RAVO_BURST_END : RAVO_GOD_PHOENIX, METHOD_PLAIN);
    return 1;
}

uint8_t solenPlan(PL_DATA* p, int r) {
    if (r == 0) {
        if (p->gauge <= 900) return BELOW;
        if (!chainOk(p, setComboM3(p, SOLEN_FREEZIT_SPEAR, METHOD_RULE))) return 0;
        if (plDistance() < 800.0f) {
            if (sp(p, SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN) != 1) sp(p, SOLEN_FREEZIT_SPINE, METHOD_PLAIN);
        } else {
            sp(p, STRONG_SHOT, METHOD_PLAIN);
        }
        return 1;
    }
    if (r <= 2) {
        if (p->gauge <= 850) return BELOW;
        if (!chainOk(p, setComboM3(p, SOLEN_FREEZIT_PRISON, METHOD_RULE))) return 0;
        if (plDistance() < 2000.0f) {
            if (sp(p, SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN) != 1)
                sp(p, plDistance() < 800.0f ? SOLEN_FREEZIT_SPINE : STRONG_SHOT, METHOD_PLAIN);
        } else {
            sp(p, STRONG_SHOT, METHOD_PLAIN);
        }
        return 1;
    }
    return 1;
}

uint8_t dorakPlan(PL_DATA* p, int r) {
    if (r > 4 || wall(p)) return 1;
    if (p->gauge <= 700) return BELOW;
    if (!chainOk(p, setComboL3(p, DORAK_MAGNET_ANCHOR, METHOD_PLAIN))) return 0;
    sp(p, DORAK_LIGHTNING_SWORD, METHOD_PLAIN);
    return 1;
}

uint8_t tamuronPlan(PL_DATA* p, int r) {
    if (r > 4) return 1;
    if (p->gauge <= 400) return BELOW;
    if (!chainOk(p, setComboL2(p, TAMURON_KOURAIJYU, METHOD_RULE))) return 0;
    if (sp(p, TAMURON_GOHOUJIN, METHOD_RULE) == 1) return 0;
    // The talisman kick missed its chance: once more while the enemy is still hit.
    if (playersComboEnemyHit(p) && enemyTargetable(p)) {
        sp(p, TAMURON_GOHOUJIN, METHOD_RULE);
        return 1;
    }
    return 0;
}

uint8_t lirelPlan(PL_DATA* p, int r) {
    if (r <= 4) return 1;
    if (p->gauge <= 500) return BELOW;
    return oneIf(setComboL2(p, LIREL_VORTEX_STREAM, METHOD_PLAIN));
}

uint8_t ondreiPlan(PL_DATA* p, int r) {
    if (r > 4) return 1;
    if (p->gauge <= 900) return BELOW;
    if (!chainOk(p, setComboL2(p, STRONG_SHOT, METHOD_PLAIN))) return 0;
    if (sp(p, STRONG_SHOT, METHOD_PLAIN) != 1 || !playersComboEnemyHit(p) || !enemyTargetable(p)) return 0;
    sp(p, STRONG_SHOT, METHOD_PLAIN);
    return 1;
}

uint8_t zhalPlan(PL_DATA* p, int r) {
    if (r <= 2) {
        if (wall(p)) {
            if (p->gauge <= 850) return BELOW;
            if (!chainOk(p, setComboM2(p, ZHAL_CHAIN_SWORD, METHOD_PLAIN))) return 0;
            return oneIf(setImashimeNoSenrei(p, 1, 0));
        }
        if (p->gauge <= 500) return BELOW;
        return oneIf(setComboM2(p, ZHAL_CHAIN_SWORD, METHOD_RULE));
    }
    if (r <= 5) {
        if (p->gauge <= 1100) return BELOW;
        if (!chainOk(p, setComboM2(p, ZHAL_SHUDDER, METHOD_RULE))) return 0;
        return oneIf(setImashimeNoSenrei(p, 1, 0));
    }
    return 1;
}

uint8_t brondPlan(PL_DATA* p, int r) {
    if (r > 5) return 1;
    if (p->gauge <= (r <= 2 ? 850 : 750)) return BELOW;
    if (!chainOk(p, setComboS3(p, BROND_PLASMA_CANNON, METHOD_RULE))) return 0;
    if (r <= 2)
        sp(p, BROND_STAN_CHOREDER, METHOD_PLAIN);
    else
        sp(p, BROND_BOOST_ARM, METHOD_RULE);
    return 1;
}

uint8_t ikarumiPlan(PL_DATA* p, int r) {
    if (r > 4) return 1;
    if (p->gauge <= 800) return BELOW;
    const uint8_t combo = setComboM2(p, STRONG_SHOT, METHOD_PLAIN);
    if ((combo == 1 || playersComboEnemyHit(p)) && enemyTargetable(p))
        return oneIf(sp(p, IKARUMI_MIRRORS_COFFIN, METHOD_PLAIN));
    return 0;
}

uint8_t fenroPlan(PL_DATA* p, int r) {
    if (r > 5 || !wall(p)) return 1;
    const int16_t threshold = r <= 1 ? 500 : r <= 3 ? 800 : 400;
    if (p->gauge <= threshold) return BELOW;
    if (!chainOk(p, setComboM2(p, FENRO_BUBBLE_MINE, METHOD_RULE))) return 0;
    if (r <= 1)
        sp(p, FENRO_AQUA_GIMLET, METHOD_RULE);
    else if (r <= 3)
        sp(p, FENRO_SERPENT_PRESS, METHOD_PLAIN);
    else
        sp(p, FENRO_HYDRO_BLADE, METHOD_PLAIN);
    return 1;
}

uint8_t noPlan(PL_DATA*, int) { return 1; }

// Each fighter's plan, in fighter number order (noPlan: a fighter without one).
constexpr FighterRoutine<uint8_t (*)(PL_DATA*, int)> fighterPlan[FIGHTER_NUM] = {
    {FT_RAVO, ravoPlan},     {FT_SOLEN, solenPlan},     {FT_DORAK, dorakPlan},   {FT_TAMURON, tamuronPlan},
    {FT_VORLASH, noPlan},    {FT_LIREL, lirelPlan},     {FT_ONDREI, ondreiPlan}, {FT_ZHAL, zhalPlan},
    {FT_BROND, brondPlan},   {FT_IKARUMI, ikarumiPlan}, {FT_NESSA, noPlan},      {FT_FENRO, fenroPlan},
    {FT_YLVANE, noPlan},
};
static_assert(inRosterOrder(fighterPlan), "fighterPlan: a fighter's plan missing or out of its place");

}  // namespace

uint8_t choicePlayersCombo(PL_DATA* p) {
    if (p->fighter >= FIGHTER_NUM) return 1;
    const PL_DATA* e = p->opponent;
    // Step A: an enemy Zhal with 400 gauge, not to be driven into the wall
    // (Zhal himself does not look at the wall).
    if (e->fighter == FT_ZHAL && e->gauge >= 400 && (p->fighter == FT_ZHAL || !wall(p)) && half()) {
        openingCombo(p, true);
        return 0;
    }
    // Step B: an enemy Tamuron with 700 gauge (Zhal opens only with 1000 of his own).
    if (e->fighter == FT_TAMURON && e->gauge >= 700 && (p->fighter != FT_ZHAL || p->gauge >= 1000) && half()) {
        openingCombo(p, false);
        return 0;
    }
    return fighterPlan[p->fighter].fn(p, playersComboRoll(10));
}
