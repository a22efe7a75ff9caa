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
#include "player/state/records.h"
#include "runtime/krand.h"

namespace {

constexpr int16_t W = ACT_ATTACK_W;  // 26
constexpr int16_t S = ACT_ATTACK_S;  // 27
constexpr int16_t S1 = ACT_SPECIAL1;
constexpr int16_t SH = ACT_SHOOT_S0;  // the strong shot, 40

int roll(int n) { return (ksRand() * n) >> 15; }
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
    {{M2, SH, 0}, {M2, S1 + 5, 0}, {M2, S1 + 6, 3}, {M3, S1 + 6, 3}, {M2, SH, 0},  // Ravo
     {M2, SH, 0}, {M3, SH, 0}, {M2, S1 + 5, 0}, {M2, S1, 0}, {M2, S1 + 2, 0}},
    {{M2, S1 + 7, 0}, {M2, SH, 0}, {M2, S1 + 7, 0}, {M2, SH, 0}, {M2, SH, 0},  // Solen
     {M2, S1 + 2, 3}, {M3, S1, 0}, {M2, S1, 0}, {M2, S1 + 7, 0}, {M3, S1 + 7, 0}},
    {{L2, S1 + 8, 0}, {L2, S1 + 5, 0}, {L2, S1 + 8, 0}, {L4, S1 + 8, 0}, {L4, S1 + 5, 0},  // Dorak
     {L2, S1 + 4, 0}, {L3, S1 + 4, 0}, {L3, S1 + 8, 0}, {L4, S1 + 4, 0}, {L2, SH, 0}},
    {{L2, S1, 3}, {L2, SH, 0}, {L2, S1, 3}, {L4, S1, 3}, {L4, SH, 0},  // Tamuron
     {L2, S1 + 9, 0}, {L3, S1 + 9, 0}, {L2, S1 + 4, 3}, {L2, SH, 0}, {L2, SH, 0}},
    {{C_S2, S1 + 7, 0}, {C_S3, SH, 0}, {C_S2, SH, 0}, {C_S3, S1 + 13, 3}, {C_S4, SH, 0},  // Vorlash
     {C_S2, S1 + 4, 0}, {C_S3, S1 + 7, 0}, {C_S2, SH, 0}, {C_S2, S1 + 4, 0}, {C_S3, S1 + 7, 0}},
    {{L2, S1 + 4, 0}, {L4, S1 + 15, 0}, {L2, S1 + 4, 0}, {L2, S1 + 15, 0}, {L2, S1 + 4, 0},  // Lirel
     {L2, S1 + 14, 0}, {L2, S1 + 4, 0}, {L3, S1 + 4, 0}, {L2, S1 + 14, 0}, {L2, SH, 0}},
    {{L2, SH, 0}, {L2, S1 + 1, 0}, {L2, S1 + 9, 3}, {L2, S1 + 4, 0}, {L4, S1 + 1, 0},  // Ondrei
     {L2, SH, 0}, {L2, S1 + 1, 0}, {L2, S1 + 9, 3}, {L2, SH, 0}, {L2, S1 + 1, 0}},
    {{M2, SH, 0}, {M2, S1 + 3, 3}, {M2, S1 + 7, 3}, {M3, SH, 0}, {M3, S1 + 3, 3},  // Zhal
     {M2, SH, 0}, {M2, S1 + 3, 3}, {M2, S1 + 7, 3}, {M3, SH, 0}, {M3, S1 + 3, 3}},
    {{C_S2, S1 + 9, 3}, {C_S2, S1, 0}, {C_S2, S1 + 3, 3}, {C_S3, SH, 0}, {C_S2, S1 + 5, 3},  // Brond
     {C_S3, S1, 0}, {C_S3, SH, 0}, {C_S3, S1 + 3, 3}, {C_S3, SH, 0}, {C_S3, S1 + 10, 0}},
    {{M2, S1 + 3, 0}, {M2, S1 + 11, 0}, {M2, S1 + 7, 0}, {M3, SH, 0}, {M3, SH, 0},  // Ikarumi
     {M3, S1 + 3, 0}, {M2, S1 + 11, 0}, {M2, S1 + 7, 0}, {M2, S1 + 5, 0}, {M3, SH, 0}},
    {{L2, S1 + 6, 0}, {L3, S1 + 6, 0}, {L2, S1 + 9, 3}, {L4, S1 + 6, 0}, {L2, S1 + 6, 0},  // Nessa
     {L2, S1 + 6, 0}, {L3, S1 + 6, 0}, {L2, S1 + 9, 3}, {L4, S1 + 6, 0}, {L2, S1 + 6, 0}},
    {{M2, S1, 3}, {M2, S1 + 10, 3}, {M2, SH, 0}, {M2, S1, 3}, {M2, S1 + 10, 3},  // Fenro
     {M2, SH, 0}, {M2, S1 + 10, 3}, {M2, S1 + 9, 0}, {M3, S1 + 11, 0}, {M2, S1, 0}},
    {{M2, S1 + 8, 0}, {M2, S1 + 5, 3}, {M2, S1 + 6, 0}, {M2, SH, 0}, {M2, S1 + 8, 0},  // Ylvane
     {M2, S1 + 2, 0}, {M3, S1, 0}, {M2, S1 + 8, 0}, {M2, S1 + 2, 0}, {M3, S1, 0}},
};

// The combo run when no drawn finisher is affordable.
const int16_t comboFailTable[13] = {M3, M3, L4, L4, C_S4, L4, L4, M3, C_S4, M3, L4, M3, M3};

// The default finisher: 0, 1 the enemy predicted near a wall; 2, 3 in the
// middle; 4 the rare choice.
const TH_MOVE normalCspecial[13][5] = {
    {{S1 + 2, 0, 0}, {S1 + 8, 0, 0}, {S1, 0, 0}, {S1 + 6, 3, 0}, {SH, 0, 0}},  // Ravo
    {{S1, 0, 0}, {S1 + 2, 3, 0}, {S1 + 7, 0, 0}, {S1 + 3, 3, 0}, {SH, 0, 0}},  // Solen
    {{S1 + 4, 0, 0}, {SH, 0, 0}, {S1 + 5, 0, 0}, {S1 + 8, 0, 0}, {SH, 0, 0}},  // Dorak
    {{S1 + 9, 0, 0}, {SH, 0, 0}, {S1 + 2, 3, 0}, {S1 + 4, 3, 0}, {SH, 0, 0}},  // Tamuron
    {{S1 + 4, 0, 0}, {S1 + 7, 0, 0}, {S1 + 3, 0, 0}, {S1 + 13, 3, 0}, {SH, 0, 0}},  // Vorlash
    {{S1 + 4, 0, 0}, {S1 + 14, 0, 0}, {S1 + 4, 0, 0}, {S1 + 8, 3, 0}, {S1 + 4, 0, 0}},  // Lirel
    {{S1 + 1, 0, 0}, {SH, 0, 0}, {S1 + 4, 0, 0}, {S1 + 1, 0, 0}, {SH, 0, 0}},  // Ondrei
    {{S1 + 3, 3, 0}, {S1 + 7, 3, 0}, {S1 + 3, 3, 0}, {S1 + 7, 3, 0}, {SH, 0, 0}},  // Zhal
    {{S1 + 9, 3, 0}, {S1, 0, 0}, {S1, 0, 0}, {S1 + 1, 3, 0}, {SH, 0, 0}},  // Brond
    {{S1 + 3, 3, 0}, {SH, 0, 0}, {S1 + 3, 3, 0}, {S1 + 7, 3, 0}, {SH, 0, 0}},  // Ikarumi
    {{S1 + 6, 0, 0}, {S1 + 3, 3, 0}, {S1 + 6, 0, 0}, {S1 + 3, 3, 0}, {SH, 0, 0}},  // Nessa
    {{S1 + 9, 0, 0}, {SH, 0, 0}, {S1, 3, 0}, {S1 + 7, 3, 0}, {SH, 0, 0}},  // Fenro
    {{S1 + 2, 0, 0}, {S1 + 3, 0, 0}, {S1 + 6, 0, 0}, {S1 + 8, 0, 0}, {SH, 0, 0}},  // Ylvane
};

uint8_t choiceComboAttack(PL_DATA* p) {
    int type = p->fighter < FIGHTER_NUM ? comboTypeTable[p->fighter] : 0;
    if (type < 0 || type > 2) type = 0;
    comboDataTable[type * 4 + roll(4)](p, ACT_SHOOT_S0, -1);
    return 1;
}

uint8_t choiceComboAttack2(PL_DATA* p) {
    if (p->fighter >= FIGHTER_NUM) return 0;
    const PL_DATA* e = p->opponent;
    const int16_t toEnemy = int16_t(vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY) & 0xFFF);
    const int base = checkBlowDir(p, toEnemy) == 1 ? 5 : 0;
    for (int draw = 0; draw < 2; ++draw) {
        const TH_COMBO_SPECIAL& c = comboSpecialTable2[p->fighter][base + (roll(10) >> 1)];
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
    int k = roll(2);
    int base = (x > -2000.0f && x < 2000.0f && y > -2000.0f && y < 2000.0f) ? 2 : 0;
    if (normalCspecial[p->fighter][base + k].action == 0) k = 1 - k;
    if (roll(20) == 0) base = 4, k = 0;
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
        if (checkExecuteAction2(p, useTrueCheckTable) && throwAreaCheck(p) == 1 && roll(10) < 2) {
            setThrowAttack(p);
            return 1;
        }
        if (!checkExecuteAction(p, comboAttackTable)) {
            setNormalAttackW(p, roll(2) ? W : S);
            return 1;
        }
        if (checkExecuteAction(p, csTable) && choicePlayersCombo(p) == 0) return 0;
        selectRollLog(p, ROLL_USE_COMBO_SPECIAL);
        if (checkExecuteAction2(p, useComboSpecialTable)) return choiceComboAttack2(p) == 1 ? 1 : 0;
        choiceComboAttack(p);
        return 1;
    }
    if (checkExecuteAction(p, specialTable)) {
        const uint8_t shot = roll(2) ? setNormalShotWW(p, 0) : setNormalShotSW(p, 2, 1);
        if (shot == 2) setKirelaCharge(p, 9999, 120);
    }
    return 1;
}
