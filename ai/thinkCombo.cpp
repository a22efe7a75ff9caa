// The CPU opponent's combos and its close-attack choice: the eleven combo
// routines (each hit requested only once the previous one has connected, a
// special finisher queued for the last hit's cancel point), the table-driven
// combo choices, the default finisher, the wall test of the last blow, and
// choiceNormalAttack (throw, single hit, the fighter's own plan or a combo).
#include <cmath>
#include <initializer_list>

#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/records.h"

namespace {

constexpr int16_t W = ACT_ATTACK_W;  // 26
constexpr int16_t S = ACT_ATTACK_S;  // 27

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
    if (method < 0) return comboFail(p);  // METHOD_NO_FINISHER
    // The finisher: the launch queues the special for the last hit's cancel point.
    r->comboLink = 1;
    selectRollLog(p, ROLL_USE_TRUE_CHECK);
    const bool sure = checkExecuteAction2(p, useTrueCheckTable) != 0;
    if (!sure && method == METHOD_PLAIN) {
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

// Four combos per type (COMBO_TYPE_L, COMBO_TYPE_M, COMBO_TYPE_S).
const TH_COMBO comboDataTable[12] = {
    setComboL1, setComboL2, setComboL3, setComboL4, setComboM1, setComboM2,
    setComboM3, setComboM2, setComboS1, setComboS2, setComboS3, setComboS4,
};
// Indexed by comboSpecialTable2 and comboFailTable; the last entry is none.
const TH_COMBO comboDataTable2[12] = {
    setComboL1, setComboL2, setComboL3, setComboL4, setComboM1, setComboM2,
    setComboM3, setComboS1, setComboS2, setComboS3, setComboS4, nullptr,
};

// Each fighter's combo type (COMBO_TYPE_*).
const std::array<int16_t, FIGHTER_NUM> comboTypeTable =
    byFighter([](const ThinkTraits& t) -> int16_t { return t.comboTypeTable; });

// Entries 0..4 for an ordinary position, 5..9 when the blow drives the enemy
// into the wall: {combo, finisher, method}.
const std::array<std::array<TH_COMBO_SPECIAL, 10>, FIGHTER_NUM> comboSpecialTable2 =
    byFighter([](const ThinkTraits& t) { return t.comboSpecialTable2.entries(); });

// The combo run when no drawn finisher is affordable.
const std::array<int16_t, FIGHTER_NUM> comboFailTable =
    byFighter([](const ThinkTraits& t) -> int16_t { return t.comboFailTable; });

// The default finisher: 0, 1 the enemy predicted near a wall; 2, 3 in the
// middle; 4 the rare choice.
const std::array<std::array<TH_MOVE, 5>, FIGHTER_NUM> normalCspecial =
    byFighter([](const ThinkTraits& t) { return t.normalCspecial.entries(); });

uint8_t choiceComboAttack(PL_DATA* p) {
    int type = p->fighter < FIGHTER_NUM ? comboTypeTable[p->fighter] : int16_t(COMBO_TYPE_L);
    if (type < 0 || type > 2) type = 0;
    comboDataTable[type * 4 + comboRoll(4)](p, ACT_SHOOT_S0, METHOD_NO_FINISHER);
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
        if (c.routine < COMBO_L1 || c.routine > COMBO_S4 || !comboDataTable2[c.routine]) continue;
        if (kirelaGageCheck(p, c.action) != 0) return comboDataTable2[c.routine](p, c.action, c.method) == 1 ? 1 : 0;
    }
    comboDataTable2[comboFailTable[p->fighter]](p, ACT_SHOOT_S0, METHOD_PLAIN);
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
