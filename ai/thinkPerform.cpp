// The CPU opponent's special-move performer: setSpecial2, the single entry
// through which every decision performs a chosen special. Two global checks
// (Solen's effect state, the attract's computer match), then the launch of the
// input method (METHOD_*), or for METHOD_RULE the fighter's own rule for the
// move: a precondition on its live objects, a choice between launches, or the
// move's own routine.
#include "ai/Think.h"
#include "ai/fenro/fenroThink.h"
#include "ai/thinkTables.h"
#include "moves/moves.h"
#include "player/damKind.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/actions/brondActions.h"
#include "state/actions/dorakActions.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/solenActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// What a fighter's rule answers without requesting anything.
constexpr uint8_t REFUSED = 0;
// Equal to the success value setSpecial2 tests for, so a move that gets this answer counts as
// performed although nothing was launched. REFUSED reads as a failure, on which a caller such as
// solenPlan tries its next move.
constexpr uint8_t NOTHING = 1;

// The mask keeps the index at 0 or 1 for the per-side work records.
int side(const PL_DATA* p) { return p->side & 1; }
// With a draw of 0..32767 the result is 0..n-1: a draw of 16384 and n = 10 give 163840 >> 15 = 5.
int performRoll(int n) { return (ksRand() * n) >> 15; }

uint8_t plain(PL_DATA* p, int16_t action) { return setSpecialAttack(p, action); }
uint8_t lever(PL_DATA* p, int16_t action, int16_t type) { return setSpecialAttackL(p, action, 0, type); }

// Both ends are inclusive, so the rules using it depend on the numeric order of the DAM_ values: a
// kind inserted between lo and hi would count as a match.
bool enemyDamIn(const PL_DATA* p, int lo, int hi) { return p->opponent->damKind >= lo && p->opponent->damKind <= hi; }

// ---- the fighters' rules (METHOD_RULE) ----------------------------------------------------

uint8_t ravoRule(PL_DATA* p, int16_t a) {
    switch (a) {
    // This test and the next are complementary: the heat is launched only while the enemy is
    // outside the heat reactions, the send only while it is in one.
    case RAVO_TRIANGLE_HEAT: return enemyDamIn(p, DAM_HEAT, DAM_HEAT_BACK) ? REFUSED : plain(p, a);
    case RAVO_TRIANGLE_SEND: return enemyDamIn(p, DAM_HEAT, DAM_HEAT_BACK) ? plain(p, a) : REFUSED;
    case RAVO_NOVA_STANCE: return novaFlareWork[side(p)].novaFlareFlag ? REFUSED : plain(p, a);
    }
    return NOTHING;
}

uint8_t solenRule(PL_DATA* p, int16_t a) {
    switch (a) {
    case SOLEN_FREEZIT_SHELL: return freezitShellWork[side(p)].shellFlag ? REFUSED : plain(p, a);
    case SOLEN_FREEZIT_PRISON: return freezitPrisonWork[side(p)].prisonFlag ? REFUSED : plain(p, a);
    case SOLEN_FREEZIT_SPEAR: return enemyDamIn(p, DAM_SPEAR, DAM_SPEAR2_BACK) ? REFUSED : plain(p, a);
    }
    return NOTHING;
}

uint8_t dorakRule(PL_DATA* p, int16_t a) {
    switch (a) {
    // Runs the move frame by frame and, once launched, comes back only when his action is neutral
    // again or he is hit. The answer 3 for a hit becomes 0 in setSpecial2.
    case DORAK_LIGHTNING_LANCER: return setLightningLancer(p);
    case DORAK_EXECUTION: return lever(p, a, 0);
    case DORAK_THUNDER_BREAK: return p->effectTimer > 0 ? REFUSED : plain(p, a);
    }
    return NOTHING;
}

uint8_t tamuronRule(PL_DATA* p, int16_t a) {
    const int s = side(p);
    switch (a) {
    // Refused from a count of five upward; below that the lever type is drawn evenly from 0..3.
    case TAMURON_RENENFU: return renenfuWork[s].renenfuNum >= 5 ? REFUSED : lever(p, a, int16_t(performRoll(4)));
    // A zero count refuses at once. Otherwise setGoHouKyaku still requires a running MV_RENENFU
    // slot within 1000 units of the enemy before it launches.
    case TAMURON_GOHOUJIN: return renenfuWork[s].renenfuNum2 == 0 ? REFUSED : setGoHouKyaku(p);
    case TAMURON_KOURAIJYU: {
        // The rosary's slot lives the whole match; without it there is no orb to send.
        const FA_DATA* orb = kouraijyuWork[s].jyuzuFA;
        return (!orb || orb->priv[0] != JYUZU_REST) ? REFUSED : lever(p, a, 1);
    }
    // Requests nothing, yet is reported as performed.
    case TAMURON_KOURAIJYU_ORDER: return NOTHING;
    case TAMURON_JUBAKUSATSU: return setJyuBakuSatsu(p);
    }
    return NOTHING;
}

uint8_t vorlashRule(PL_DATA* p, int16_t a) {
    const int s = side(p);
    const FA_DATA* rock = asteroidMotherWork[s].asteroidFA;
    const FA_DATA* well = gravityMotherWork[s].gravityFA;
    switch (a) {
    case VORLASH_SEND_ROCK:
    case VORLASH_SEND_ROCKS:
        // The null test must come first, since the slot's priv words are read only through a live
        // rock. Both sends share the condition: priv[0] above zero and the rock still circling.
        return (rock && rock->priv[0] > 0 && rock->priv[1] == ASTEROID_CIRCLING) ? plain(p, a) : REFUSED;
    // The asteroid field needs both slots empty, while the gravity field below looks only at its
    // own, so it can be launched with a rock out but not the other way round.
    case VORLASH_ASTEROID_FIELD: return (!rock && !well) ? plain(p, a) : REFUSED;
    case VORLASH_GRAVITY_FIELD: return !well ? plain(p, a) : REFUSED;
    }
    return NOTHING;  // 53..62 and the rest
}

uint8_t lirelRule(PL_DATA* p, int16_t a) {
    const int s = side(p);
    switch (a) {
    case LIREL_SYLPHEED_DANCE: return p->effectTimer > 0 ? REFUSED : plain(p, a);
    case LIREL_EARTH_GALE: return earthGaleWork[s].earthGaleCtrlFlag ? REFUSED : plain(p, a);
    // The same flag splits the two forms: zero admits only this one, nonzero only
    // LIREL_TRI_CRESCENT2.
    case LIREL_TRI_CRESCENT: return triCrescentWork[s].triCrescentCtrlFlag != 0 ? REFUSED : plain(p, a);
    case LIREL_TRI_CRESCENT2: return triCrescentWork[s].triCrescentCtrlFlag != 0 ? plain(p, a) : REFUSED;
    }
    return NOTHING;
}

uint8_t ondreiRule(PL_DATA* p, int16_t a) {
    const int s = side(p);
    const int prisms = prismReflecterWork[s].prismNum;
    switch (a) {
    case ONDREI_TRINITY: return prisms > 2 ? plain(p, a) : REFUSED;
    // Costumes 2 and above launch ONDREI_SEAL in place of the requested action; the lever type is
    // 1 either way.
    case ONDREI_SEAL_FORM3: return lever(p, p->costume >= 2 ? int16_t(ONDREI_SEAL) : a, 1);
    case ONDREI_PRISM_REFLECTER: return prisms >= 5 ? REFUSED : plain(p, a);
    case ONDREI_SEEKER_RAY:
        // rand is drawn only once he has the prisms to hold it for.
        if (prisms > 1 && performRoll(2) == 1) return setSpecialAttackP(p, a, PAD_GUARD, 0);
        // Reached with fewer than two prisms, or on a roll of 0, which is half the cases with two
        // or more.
        return plain(p, a);
    case ONDREI_REFLECTER_DASH: return reflecterDashWork[s].reflecterDashFlag ? REFUSED : plain(p, a);
    case ONDREI_RING: return ondreiRingWork[s].ondreiRingFlag ? REFUSED : lever(p, a, 1);
    }
    return NOTHING;
}

uint8_t zhalRule(PL_DATA* p, int16_t a) {
    switch (a) {
    case ZHAL_DIMENSION:
        // Picks form 0 or 1 with even odds; written before the launch so that the value is in
        // place when the move starts.
        p->param[0] = performRoll(2);
        return setDimensionWarp(p);
    case ZHAL_DESTINY:
        p->param[0] = performRoll(2);
        return plain(p, a);
    // The result of the table check becomes the follow argument: when nonzero, setImashimeNoSenrei
    // enters the pull command once the enemy is in chain damage. The final 1 turns on the lever
    // aim on the tenth frame.
    case ZHAL_CHAIN_SWORD: return setImashimeNoSenrei(p, int16_t(checkExecuteAction(p, csTable)), 1);
    // Launches only when the enemy stands close to the line left by his earlier sword move, and
    // answers 0 otherwise.
    case ZHAL_SHUDDER: return setSenrituNoFukusen(p);
    case ZHAL_TIME_STOP:
    case ZHAL_TWILIGHT:
        // Refused while time is already slowed or stopped, and against another Zhal whatever the
        // state of time.
        if (timeSlow || timeStop || p->opponent->fighter == FT_ZHAL) return REFUSED;
        return plain(p, a);
    case ZHAL_DIMENSION_SECOND:
        p->param[0] = 1;  // the warp launched plainly in its second form
        // The launched action is ZHAL_DIMENSION, not a; only param[0] sets this case apart. It
        // also skips the follow-up command that setDimensionWarp may enter.
        return plain(p, ZHAL_DIMENSION);
    }
    return NOTHING;
}

uint8_t brondRule(PL_DATA* p, int16_t a) {
    const int s = side(p);
    switch (a) {
    // setBoostArm chooses followUp itself through its table checks. The next two cases fix it
    // beforehand and launch the same action directly, so followUp has to be written before the
    // launch.
    case BROND_BOOST_ARM: return setBoostArm(p);
    case BROND_PILE_PULL:
        p->think->followUp = 2;  // the pile bunker
        return plain(p, BROND_BOOST_ARM);
    case BROND_WIRE_BOOST:
        p->think->followUp = 1;  // the double boost
        return plain(p, BROND_BOOST_ARM);
    case BROND_ALL_RANGE_MISSILE: return allRangeMissileWork[s].allRangeCtrlFlag != 0 ? REFUSED : plain(p, a);
    case BROND_PLASMA_CANNON: return plasmaCannonWork[s].plasmaCannonFlag ? REFUSED : lever(p, a, 1);
    }
    return NOTHING;
}

uint8_t ikarumiRule(PL_DATA* p, int16_t a) {
    switch (a) {
    case IKARUMI_SHADY_CLOUD: return shadyCloudWork[side(p)].shadyCloudCtrlFlag != 0 ? REFUSED : plain(p, a);
    case IKARUMI_DAGGERS_SHADOW:
        // Rolls of 6..9 pass, so the button variant comes in 4 of 10 cases, and only with
        // comboLink at zero. The roll is drawn first, so a random number is used up even inside a
        // combo link.
        if (performRoll(10) > 5 && p->think->comboLink == 0) return setSpecialAttackP(p, a, PAD_WEAK, 1);
        return lever(p, a, 1);
    case IKARUMI_BLACK_SUN:
        if (performRoll(10) > 5 && p->think->comboLink == 0) return setSpecialAttackP(p, a, PAD_STRONG, 0);
        return plain(p, a);
    // Tests the enemy's current action as well as the flag, so it is also refused while the enemy
    // is performing the same move.
    case IKARUMI_DARKNESS: return (darknessFlag || p->opponent->action == IKARUMI_DARKNESS) ? REFUSED : plain(p, a);
    }
    return NOTHING;
}

// The fairy's cue word; BELL_NONE without a fairy. The slot is held as a
// checked handle, so a freed fairy reads as none.
uint16_t fairyCue(const PL_DATA* p) {
    const FA_DATA* f = tinkerBellWork[side(p)].optionFA;
    return f ? f->cue : uint16_t(BELL_NONE);
}

uint8_t nessaRule(PL_DATA* p, int16_t a) {
    const int s = side(p);
    const uint16_t cue = fairyCue(p);
    switch (a) {
    case NESSA_PRELUDE_KEY:
        if (preludeKeyWork[s].preludeNum >= 9) return REFUSED;
        // Answers NOTHING, not REFUSED: without a fairy, or while she dashes, no key is launched
        // but the caller is told the move was done.
        if (cue == BELL_NONE || cue == BELL_DASH) return NOTHING;
        return plain(p, a);
    case NESSA_BELL_RING: return cue == BELL_ORBIT ? plain(p, a) : REFUSED;
    // Beyond a nonzero key count, setEtarnalHarp wants a running key slot within 600 units of the
    // enemy.
    case NESSA_BRUTAL_HARP: return preludeKeyWork[s].preludeNum == 0 ? REFUSED : setEtarnalHarp(p);
    case NESSA_RABIDLY_CODE: return setSpecialAttackL2(p, a, 0);
    case NESSA_BELL_FOLLOW: return cue == BELL_OUT ? plain(p, a) : REFUSED;
    case NESSA_HOLY_PURGE: return holyPurgeMotherWork[s].holyPurgeFlag ? REFUSED : lever(p, a, 1);
    }
    return NOTHING;
}

uint8_t fenroRule(PL_DATA* p, int16_t a) {
    switch (a) {
    case FENRO_AQUA_GIMLET: return setSpecialAttackB(p, a, 10, 0);
    case FENRO_LIQUID_TEETH:
        // setLiquidTeeth has no path that answers 1, so this branch is reported as not performed
        // even when the jaws have closed. Only the launch below can count as a success.
        if (checkExecuteAction(p, liquidTable)) return setLiquidTeeth(p);
        // The third argument varies over 45..74.
        return setSpecialAttackB(p, a, int16_t(45 + performRoll(30)), 0);
    case FENRO_BUBBLE_MINE: return bubbleMineWork[side(p)].bubbleMineFlag ? REFUSED : plain(p, a);
    }
    return NOTHING;
}

uint8_t ylvaneRule(PL_DATA* p, int16_t a) {
    switch (a) {
    case YLVANE_HYPER_NAPALM:
        // Rolls of 0..4, half the cases, take this launch with a third argument of 45..89; the
        // rest go to the lever launch.
        if (performRoll(10) < 5) return setSpecialAttackB(p, a, int16_t(45 + performRoll(45)), 0);
        return lever(p, a, 1);
    case YLVANE_FLAME_CHASER: return flameChaserWork[side(p)].flameChaserFlag ? REFUSED : plain(p, a);
    // Keeps control, wandering the lever each frame, until her action changes or she is hit.
    case YLVANE_BOMBER: return setBurstWhip(p);
    }
    return NOTHING;
}

// Each fighter's rule, in fighter number order.
constexpr FighterRoutine<uint8_t (*)(PL_DATA*, int16_t)> fighterRule[FIGHTER_NUM] = {
    {FT_RAVO, ravoRule},         {FT_SOLEN, solenRule},   {FT_DORAK, dorakRule},   {FT_TAMURON, tamuronRule},
    {FT_VORLASH, vorlashRule},   {FT_LIREL, lirelRule},   {FT_ONDREI, ondreiRule}, {FT_ZHAL, zhalRule},
    {FT_BROND, brondRule},       {FT_IKARUMI, ikarumiRule}, {FT_NESSA, nessaRule},   {FT_FENRO, fenroRule},
    {FT_YLVANE, ylvaneRule},
};
// setSpecial2 indexes the table directly by fighter number, so an entry out of order would run
// another fighter's rule; this stops the build instead.
static_assert(inRosterOrder(fighterRule), "fighterRule: a fighter's rule missing or out of its place");

// The attract's computer match lets a special through only on its close-up, and
// in the close-up's second kind only the moves the fighter may use there.
bool demoGatePasses(const PL_DATA* p, int16_t action) {
    // Outside gameFlag 1, or with either of the other two flags set, the gate does not apply and
    // the special passes.
    if (gameFlag != 1 || attractDemoFlag || teachFlag) return true;
    if (viewNumber != 37) return false;
    if (cameraDemoType == 0) return true;
    // A move with no entry in the table reads as 0 and is held back.
    return useDemoSpecialTable.at(p->fighter, action).value_or(0) == 1;
}

}  // namespace

// Checks run before the method is looked at, so a refusal there leaves the fighter's request and
// parameters untouched. Some rules play their move out over many frames, so the call may return
// long after it was made.
uint8_t setSpecial2(PL_DATA* p, int16_t action, int16_t method) {
    const PL_DATA* e = p->opponent;
    if (e->fighter == FT_SOLEN && e->effectTimer > 0) return 0;
    // Only the shots and the specials are performed: the actions with a move column.
    if (!columnOf<MoveColumns<uint8_t>>(action)) return 0;
    if (!demoGatePasses(p, action)) return 0;
    uint8_t done;
    switch (method) {
    case METHOD_PLAIN: done = setSpecialAttack(p, action); break;
    case METHOD_HELD: done = setSpecialAttackP(p, action, PAD_STRONG, 0); break;
    case METHOD_COMMAND: done = setSpecialAttackC(p, action, 0, 60); break;
    case METHOD_RULE:
        // Must stay ahead of the table access, which has no bounds check of its own; a number past
        // the roster answers 1 with nothing requested.
        if (p->fighter >= FIGHTER_NUM) return 1;
        done = fighterRule[p->fighter].fn(p, action);
        break;
    case METHOD_STEER: done = setSpecialAttackJ(p, action); break;
    case METHOD_LEAD:
    case METHOD_LEAD2: done = setSpecialAttackL(p, action, 0, 1); break;
    default: return 0;
    }
    // Flattens the launch answers to yes or no: 2, 3 or any other value becomes 0, so a caller
    // cannot tell a hit during the move from a launch that never started.
    return done == 1 ? 1 : 0;
}
