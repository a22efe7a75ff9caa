// The CPU opponent's combos and its close-attack choice: the eleven combo
// routines (each hit requested only once the previous one has connected, a
// special finisher queued for the last hit's cancel point), the table-driven
// combo choices, the default finisher, the wall test of the last blow, and
// choiceNormalAttack (throw, single hit, the fighter's own plan or a combo).
#include <cmath>
#include <initializer_list>

#include "ai/Think.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/krand.h"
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

namespace {

constexpr int16_t W = ACT_ATTACK_W;  // 26
constexpr int16_t S = ACT_ATTACK_S;  // 27
constexpr int16_t SH = ACT_SHOOT_S0;  // the strong shot, 40

int comboRoll(int n) { return (ksRand() * n) >> 15; }
bool enemyUntargetable(const PL_DATA* p) { return (p->opponent->status & PL_ST_UNTARGET) != 0; }

// How a combo ends after its hits.
enum ComboEnd { END_FINISHER, END_WAIT, END_AT_ONCE };

uint8_t comboFail(PL_DATA* p) {
    p->think->comboLink = 0;
    waitNormalAction(p);
    return 0;
}

// The hits of a combo, each follow-up announced by its status bit and requested
// once the running hit has connected; then its ending.
uint8_t runCombo(PL_DATA* p, const char* label, std::initializer_list<int16_t> hits, ComboEnd end, int16_t action,
                 int16_t method) {
    TH_DATA* r = p->think;
    r->label = label;
    bool first = true;
    for (int16_t hit : hits) {
        uint8_t done;
        if (first) {
            done = setComboAttackN(p, uint16_t(hit));
            first = false;
        } else {
            p->status |= hit == W ? PL_ST_WEAK_QUEUED : PL_ST_STRONG_QUEUED;
            done = setComboAttackC(p, uint16_t(hit));
        }
        if (done != 1 || enemyUntargetable(p)) return comboFail(p);
    }
    if (end == END_AT_ONCE) return 1;
    if (end == END_WAIT) {
        waitNormalAction(p);
        return 1;
    }
    if (method < 0) return comboFail(p);
    // The finisher: the launch queues the special for the last hit's cancel point.
    r->comboLink = 1;
    selectRollLog(p, ROLL_USE_TRUE_CHECK);
    const bool sure = checkExecuteAction2(p, useTrueCheckTable) != 0;
    if (!sure && method == 0) {
        r->comboLink = 0;
        return 1;
    }
    const uint8_t fin = action == 0 ? choiceComboSpecial(p) : setSpecial2(p, action, method);
    if (fin != 1) return comboFail(p);
    r->comboLink = 0;
    return 1;
}

}  // namespace

uint8_t setComboL1(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO L1", {W, W, W, W}, END_WAIT, a, m); }
uint8_t setComboL2(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO L2", {W, S}, END_FINISHER, a, m); }
uint8_t setComboL3(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO L3", {W, S, W}, END_FINISHER, a, m); }
uint8_t setComboL4(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO_L4", {W, W, S}, END_FINISHER, a, m); }
uint8_t setComboM1(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO M1", {W, W, W}, END_WAIT, a, m); }
uint8_t setComboM2(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO M2", {W, S}, END_FINISHER, a, m); }
uint8_t setComboM3(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO M3", {W, W, S}, END_FINISHER, a, m); }
uint8_t setComboS1(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO S1", {W, W}, END_WAIT, a, m); }
uint8_t setComboS2(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO S2", {S}, END_FINISHER, a, m); }
uint8_t setComboS3(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO S3", {W, S}, END_FINISHER, a, m); }
uint8_t setComboS4(PL_DATA* p, int16_t a, int16_t m) { return runCombo(p, "COMBO S4", {W, S, S}, END_AT_ONCE, a, m); }

// Four combos per type (0 L, 1 M, 2 S).
const TH_COMBO comboDataTable[12] = {
    setComboL1, setComboL2, setComboL3, setComboL4, setComboM1, setComboM2,
    setComboM3, setComboM2, setComboS1, setComboS2, setComboS3, setComboS4,
};
// Indexed by comboSpecialTable2 and comboFailTable; the last entry is none.
const TH_COMBO comboDataTable2[12] = {
    setComboL1, setComboL2, setComboL3, setComboL4, setComboM1, setComboM2,
    setComboM3, setComboS1, setComboS2, setComboS3, setComboS4, nullptr,
};

const int16_t comboTypeTable[13] = {1, 1, 0, 0, 2, 0, 0, 1, 2, 1, 0, 1, 1};

namespace {
enum : int16_t { L1, L2, L3, L4, M1, M2, M3, C_S1, C_S2, C_S3, C_S4 };
}  // namespace

// Entries 0..4 for an ordinary position, 5..9 when the blow drives the enemy
// into the wall: {combo, finisher, method}.
const TH_COMBO_SPECIAL comboSpecialTable2[13][10] = {
    // Ravo
    {{M2, SH, 0}, {M2, RAVO_SPARK_RAIN, 0}, {M2, RAVO_TRIANGLE_HEAT, 3}, {M3, RAVO_TRIANGLE_HEAT, 3}, {M2, SH, 0},
     {M2, SH, 0}, {M3, SH, 0}, {M2, RAVO_SPARK_RAIN, 0}, {M2, RAVO_BURNING_TRAIL, 0}, {M2, RAVO_BURST_END, 0}},
    // Solen
    {{M2, SOLEN_BLIZZARD_TOOTH, 0}, {M2, SH, 0}, {M2, SOLEN_BLIZZARD_TOOTH, 0}, {M2, SH, 0}, {M2, SH, 0},
     {M2, SOLEN_FREEZIT_PRISON, 3}, {M3, SOLEN_FREEZIT_SPINE, 0}, {M2, SOLEN_FREEZIT_SPINE, 0},
     {M2, SOLEN_BLIZZARD_TOOTH, 0}, {M3, SOLEN_BLIZZARD_TOOTH, 0}},
    // Dorak
    {{L2, DORAK_EXECUTION, 0}, {L2, DORAK_MAGNET_ANCHOR, 0}, {L2, DORAK_EXECUTION, 0}, {L4, DORAK_EXECUTION, 0},
     {L4, DORAK_MAGNET_ANCHOR, 0},
     {L2, DORAK_LIGHTNING_SWORD, 0}, {L3, DORAK_LIGHTNING_SWORD, 0}, {L3, DORAK_EXECUTION, 0},
     {L4, DORAK_LIGHTNING_SWORD, 0}, {L2, SH, 0}},
    // Tamuron
    {{L2, TAMURON_RENENFU, 3}, {L2, SH, 0}, {L2, TAMURON_RENENFU, 3}, {L4, TAMURON_RENENFU, 3}, {L4, SH, 0},
     {L2, TAMURON_KONGOURIN, 0}, {L3, TAMURON_KONGOURIN, 0}, {L2, TAMURON_JUBAKUSATSU, 3}, {L2, SH, 0}, {L2, SH, 0}},
    // Vorlash
    {{C_S2, VORLASH_WALL_GRAB, 0}, {C_S3, SH, 0}, {C_S2, SH, 0}, {C_S3, VORLASH_GRAVITY_FIELD, 3}, {C_S4, SH, 0},
     {C_S2, VORLASH_BUTCHER_GRAB, 0}, {C_S3, VORLASH_WALL_GRAB, 0}, {C_S2, SH, 0}, {C_S2, VORLASH_BUTCHER_GRAB, 0},
     {C_S3, VORLASH_WALL_GRAB, 0}},
    // Lirel
    {{L2, LIREL_VORTEX_STREAM, 0}, {L4, LIREL_SUPER_DASH, 0}, {L2, LIREL_VORTEX_STREAM, 0}, {L2, LIREL_SUPER_DASH, 0},
     {L2, LIREL_VORTEX_STREAM, 0},
     {L2, LIREL_SYLPHEED_SLASH, 0}, {L2, LIREL_VORTEX_STREAM, 0}, {L3, LIREL_VORTEX_STREAM, 0},
     {L2, LIREL_SYLPHEED_SLASH, 0}, {L2, SH, 0}},
    // Ondrei
    {{L2, SH, 0}, {L2, ONDREI_SEAL_FORM3, 0}, {L2, ONDREI_RING, 3}, {L2, ONDREI_SEEKER_RAY, 0},
     {L4, ONDREI_SEAL_FORM3, 0},
     {L2, SH, 0}, {L2, ONDREI_SEAL_FORM3, 0}, {L2, ONDREI_RING, 3}, {L2, SH, 0}, {L2, ONDREI_SEAL_FORM3, 0}},
    // Zhal
    {{M2, SH, 0}, {M2, ZHAL_CHAIN_SWORD, 3}, {M2, ZHAL_TIME_STOP, 3}, {M3, SH, 0}, {M3, ZHAL_CHAIN_SWORD, 3},
     {M2, SH, 0}, {M2, ZHAL_CHAIN_SWORD, 3}, {M2, ZHAL_TIME_STOP, 3}, {M3, SH, 0}, {M3, ZHAL_CHAIN_SWORD, 3}},
    // Brond
    {{C_S2, BROND_PLASMA_CANNON, 3}, {C_S2, BROND_STAN_CHOREDER, 0}, {C_S2, BROND_PILE_PULL, 3}, {C_S3, SH, 0},
     {C_S2, BROND_WIRE_BOOST, 3},
     {C_S3, BROND_STAN_CHOREDER, 0}, {C_S3, SH, 0}, {C_S3, BROND_PILE_PULL, 3}, {C_S3, SH, 0},
     {C_S3, BROND_CRACKER, 0}},
    // Ikarumi
    {{M2, IKARUMI_DAGGERS_SHADOW, 0}, {M2, IKARUMI_DARK_WEDGE, 0}, {M2, IKARUMI_BLACK_SUN, 0}, {M3, SH, 0}, {M3, SH, 0},
     {M3, IKARUMI_DAGGERS_SHADOW, 0}, {M2, IKARUMI_DARK_WEDGE, 0}, {M2, IKARUMI_BLACK_SUN, 0},
     {M2, IKARUMI_NEGATIVE_GRAB, 0}, {M3, SH, 0}},
    // Nessa
    {{L2, NESSA_RABIDLY_CODE, 0}, {L3, NESSA_RABIDLY_CODE, 0}, {L2, NESSA_HOLY_PURGE, 3}, {L4, NESSA_RABIDLY_CODE, 0},
     {L2, NESSA_RABIDLY_CODE, 0},
     {L2, NESSA_RABIDLY_CODE, 0}, {L3, NESSA_RABIDLY_CODE, 0}, {L2, NESSA_HOLY_PURGE, 3}, {L4, NESSA_RABIDLY_CODE, 0},
     {L2, NESSA_RABIDLY_CODE, 0}},
    // Fenro
    {{M2, FENRO_AQUA_GIMLET, 3}, {M2, FENRO_BUBBLE_MINE, 3}, {M2, SH, 0}, {M2, FENRO_AQUA_GIMLET, 3},
     {M2, FENRO_BUBBLE_MINE, 3},
     {M2, SH, 0}, {M2, FENRO_BUBBLE_MINE, 3}, {M2, FENRO_HYDRO_BLADE, 0}, {M3, FENRO_SERPENT_PRESS, 0},
     {M2, FENRO_AQUA_GIMLET, 0}},
    // Ylvane
    {{M2, YLVANE_SPARK_RAIN, 0}, {M2, YLVANE_FLAME_CHASER, 3}, {M2, YLVANE_BOMBER, 0}, {M2, SH, 0},
     {M2, YLVANE_SPARK_RAIN, 0},
     {M2, YLVANE_FLARE_BLAST, 0}, {M3, YLVANE_HYPER_NAPALM, 0}, {M2, YLVANE_SPARK_RAIN, 0}, {M2, YLVANE_FLARE_BLAST, 0},
     {M3, YLVANE_HYPER_NAPALM, 0}},
};

// The combo run when no drawn finisher is affordable.
const int16_t comboFailTable[13] = {M3, M3, L4, L4, C_S4, L4, L4, M3, C_S4, M3, L4, M3, M3};

// The default finisher: 0, 1 the enemy predicted near a wall; 2, 3 in the
// middle; 4 the rare choice.
const TH_MOVE normalCspecial[13][5] = {
    // Ravo
    {{RAVO_BURST_END, 0, 0}, {RAVO_GOD_PHOENIX, 0, 0}, {RAVO_BURNING_TRAIL, 0, 0}, {RAVO_TRIANGLE_HEAT, 3, 0},
     {SH, 0, 0}},
    // Solen
    {{SOLEN_FREEZIT_SPINE, 0, 0}, {SOLEN_FREEZIT_PRISON, 3, 0}, {SOLEN_BLIZZARD_TOOTH, 0, 0},
     {SOLEN_FREEZIT_SPEAR, 3, 0}, {SH, 0, 0}},
    // Dorak
    {{DORAK_LIGHTNING_SWORD, 0, 0}, {SH, 0, 0}, {DORAK_MAGNET_ANCHOR, 0, 0}, {DORAK_EXECUTION, 0, 0}, {SH, 0, 0}},
    // Tamuron
    {{TAMURON_KONGOURIN, 0, 0}, {SH, 0, 0}, {TAMURON_KOURAIJYU, 3, 0}, {TAMURON_JUBAKUSATSU, 3, 0}, {SH, 0, 0}},
    // Vorlash
    {{VORLASH_BUTCHER_GRAB, 0, 0}, {VORLASH_WALL_GRAB, 0, 0}, {VORLASH_METEO_HAMMER, 0, 0},
     {VORLASH_GRAVITY_FIELD, 3, 0}, {SH, 0, 0}},
    // Lirel
    {{LIREL_VORTEX_STREAM, 0, 0}, {LIREL_SYLPHEED_SLASH, 0, 0}, {LIREL_VORTEX_STREAM, 0, 0}, {LIREL_TRI_CRESCENT, 3, 0},
     {LIREL_VORTEX_STREAM, 0, 0}},
    // Ondrei
    {{ONDREI_SEAL_FORM3, 0, 0}, {SH, 0, 0}, {ONDREI_SEEKER_RAY, 0, 0}, {ONDREI_SEAL_FORM3, 0, 0}, {SH, 0, 0}},
    // Zhal
    {{ZHAL_CHAIN_SWORD, 3, 0}, {ZHAL_TIME_STOP, 3, 0}, {ZHAL_CHAIN_SWORD, 3, 0}, {ZHAL_TIME_STOP, 3, 0}, {SH, 0, 0}},
    // Brond
    {{BROND_PLASMA_CANNON, 3, 0}, {BROND_STAN_CHOREDER, 0, 0}, {BROND_STAN_CHOREDER, 0, 0}, {BROND_BOOST_ARM, 3, 0},
     {SH, 0, 0}},
    // Ikarumi
    {{IKARUMI_DAGGERS_SHADOW, 3, 0}, {SH, 0, 0}, {IKARUMI_DAGGERS_SHADOW, 3, 0}, {IKARUMI_BLACK_SUN, 3, 0}, {SH, 0, 0}},
    // Nessa
    {{NESSA_RABIDLY_CODE, 0, 0}, {NESSA_BRUTAL_HARP, 3, 0}, {NESSA_RABIDLY_CODE, 0, 0}, {NESSA_BRUTAL_HARP, 3, 0},
     {SH, 0, 0}},
    // Fenro
    {{FENRO_HYDRO_BLADE, 0, 0}, {SH, 0, 0}, {FENRO_AQUA_GIMLET, 3, 0}, {FENRO_LIQUID_TEETH, 3, 0}, {SH, 0, 0}},
    // Ylvane
    {{YLVANE_FLARE_BLAST, 0, 0}, {YLVANE_ATOMIC_BURNER, 0, 0}, {YLVANE_BOMBER, 0, 0}, {YLVANE_SPARK_RAIN, 0, 0},
     {SH, 0, 0}},
};

uint8_t choiceComboAttack(PL_DATA* p) {
    int type = p->fighter < FIGHTER_NUM ? comboTypeTable[p->fighter] : 0;
    if (type < 0 || type > 2) type = 0;
    comboDataTable[type * 4 + comboRoll(4)](p, ACT_SHOOT_S0, -1);
    return 1;
}

uint8_t choiceComboAttack2(PL_DATA* p) {
    if (p->fighter >= FIGHTER_NUM) return 0;
    const PL_DATA* e = p->opponent;
    const int16_t toEnemy = int16_t(vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY) & 0xFFF);
    const int base = checkBlowDir(p, toEnemy) == 1 ? 5 : 0;
    for (int draw = 0; draw < 2; ++draw) {
        const TH_COMBO_SPECIAL& c = comboSpecialTable2[p->fighter][base + (comboRoll(10) >> 1)];
        // An entry naming no combo of the table is never affordable.
        if (c.routine < 0 || c.routine > 10 || !comboDataTable2[c.routine]) continue;
        if (kirelaGageCheck(p, c.action) != 0) return comboDataTable2[c.routine](p, c.action, c.method) == 1 ? 1 : 0;
    }
    comboDataTable2[comboFailTable[p->fighter]](p, ACT_SHOOT_S0, 0);
    return 1;
}

uint8_t choiceComboSpecial(PL_DATA* p) {
    if (p->fighter >= FIGHTER_NUM) return 1;
    const PL_DATA* e = p->opponent;
    const float x = e->posX + 32.0f * e->speedX;
    const float y = e->posY + 32.0f * e->speedY;
    int k = comboRoll(2);
    int base = (x > -2000.0f && x < 2000.0f && y > -2000.0f && y < 2000.0f) ? 2 : 0;
    if (normalCspecial[p->fighter][base + k].action == 0) k = 1 - k;
    if (comboRoll(20) == 0) base = 4, k = 0;
    // setSpecial2 answers only 1 or 0, so a finisher refused for lack of gauge
    // is not replaced by the strong shot.
    const TH_MOVE& m = normalCspecial[p->fighter][base + k];
    setSpecial2(p, m.action, m.method);
    return 1;
}

uint8_t checkBlowDir(PL_DATA* p, int16_t angle) {
    const float h = kekkaiWidth * 0.5f;
    const int q = ((angle + 512) & 0xFFF) >> 10;
    const float rad = (float(angle) * 0.087890625f - 180.0f) * -1.0f * 0.017453279f;
    const float cx = std::cos(rad), cy = std::sin(rad);
    const PL_DATA* e = p->opponent;
    for (float reach : {400.0f, 1000.0f}) {
        const float x = e->posX + reach * cx, y = e->posY + reach * cy;
        const bool beyond = q == 0 ? x < -h : q == 1 ? y > h : q == 2 ? x > h : y < -h;
        if (beyond) return 1;
    }
    return 0;
}

uint8_t choiceNormalAttack(PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    const float own[2] = {p->posX, p->posY}, enemy[2] = {e->posX, e->posY};
    if (getDist2(own, enemy) < 700 * 700) {
        selectRollLog(p, ROLL_USE_TRUE_CHECK);
        if (checkExecuteAction2(p, useTrueCheckTable) && throwAreaCheck(p) == 1 && comboRoll(10) < 2) {
            setThrowAttack(p);
            return 1;
        }
        if (!checkExecuteAction(p, comboAttackTable)) {
            setNormalAttackW(p, comboRoll(2) ? W : S);
            return 1;
        }
        if (checkExecuteAction(p, csTable) && choicePlayersCombo(p) == 0) return 0;
        selectRollLog(p, ROLL_USE_COMBO_SPECIAL);
        if (checkExecuteAction2(p, useComboSpecialTable)) return choiceComboAttack2(p) == 1 ? 1 : 0;
        choiceComboAttack(p);
        return 1;
    }
    if (checkExecuteAction(p, specialTable)) {
        const uint8_t shot = comboRoll(2) ? setNormalShotWW(p, 0) : setNormalShotSW(p, 2, 1);
        if (shot == 2) setKirelaCharge(p, 9999, 120);
    }
    return 1;
}
